#pragma once
// Keeps one clip of the object's animation going for as long as the object
// is active: a clip that has ended starts again.
#include <string>

#include "platform/core/behaviour.h"

namespace game {

class always_anim : public platform::Behaviour {
 public:
  /// The clip to keep playing; scene data.
  std::string anim;

  void Update() override;
  std::string TypeName() const override { return "always_anim"; }

 private:
  bool warned_ = false;
};

}  // namespace game
