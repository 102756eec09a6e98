#pragma once
// Narrow screens see less of the world from side to side, so the camera
// backs off on them to keep the same stretch of road in view.
#include "platform/core/behaviour.h"

namespace game {

class ScreenSizeController : public platform::Behaviour {
 public:
  void Awake() override;
};

}  // namespace game
