#pragma once
// Keeps the working car between runs, on the scene's "Save_manager". The car
// files come with the garage; until then a launch only notes what it would keep.
#include "platform/core/behaviour.h"

namespace game {

class Save : public platform::Behaviour {
 public:
  void Saving();
  std::string TypeName() const override { return "Save"; }
};

}  // namespace game
