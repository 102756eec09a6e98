#pragma once
// Plays one clip of the object's animation once, when the object first runs.
#include <string>

#include "platform/core/behaviour.h"

namespace game {

class startAnim : public platform::Behaviour {
 public:
  /// The clip played once; scene data.
  std::string clip;

  void Start() override;
  std::string TypeName() const override { return "startAnim"; }
};

}  // namespace game
