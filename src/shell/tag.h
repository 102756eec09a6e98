#pragma once
// Marks its object as a drawn stroke ("trail") as it begins to run, for
// objects a scene builds that coins, gates and hazards should take for one.
#include "platform/core/behaviour.h"

namespace game {

class tag : public platform::Behaviour {
 public:
  void Start() override;
  std::string TypeName() const override { return "tag"; }
};

}  // namespace game
