#pragma once
// The wheel a strip icon drops, and the strip entry that carries a design.
#include "platform/core/scene.h"

namespace game {

class WheelTemplates {
 public:
  // A wheel frozen until launch, joined to the car by a motorised joint.
  static platform::Template Wheel();
  // One strip entry: the picture of design `design`, dragged out to drop `wheel`.
  static platform::Template StripEntry(int design, int index, platform::Template wheel);
};

}  // namespace game
