#pragma once
// Plays a clip every time the object is shown: at once, if the object's
// animation has the clip, or `delayTime` seconds of game time later.
#include <string>

#include "platform/core/behaviour.h"

namespace game {

class enableAnim : public platform::Behaviour {
 public:
  /// The clip to play; scene data.
  std::string anim;
  /// Whether the clip waits `delayTime` after each showing; scene data.
  bool delay = false;
  /// Seconds of game time the clip waits when `delay` is set; scene data.
  float delayTime = 0.0f;

  void OnEnable() override;
  void Animation();
  std::string TypeName() const override { return "enableAnim"; }
};

}  // namespace game
