#pragma once
// Something that lasts a while (an explosion, a burst of pieces): its object
// is removed `time` seconds of game time after the scene begins for it.
#include "platform/core/behaviour.h"

namespace game {

class Time_destroy : public platform::Behaviour {
 public:
  /// Seconds from its start until its object is destroyed; set by the template.
  float time = 0.0f;

  void Start() override;
  std::string TypeName() const override { return "Time_destroy"; }
};

}  // namespace game
