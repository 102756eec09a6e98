#pragma once
// A piece that may appear under something: when it is created it looks
// straight up from where it stands, and if anything is there the whole
// piece goes; otherwise it stays and only this check goes.
#include "platform/core/behaviour.h"

namespace game {

class Destroy : public platform::Behaviour {
 public:
  void Awake() override;
  std::string TypeName() const override { return "Destroy"; }
};

}  // namespace game
