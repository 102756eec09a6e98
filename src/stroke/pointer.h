#pragma once
// The primary pointer as the pens read it: the first touch, or the left mouse
// button. The three states are tested in this order each frame.
#include "platform/math/vector.h"

namespace game {

class Pointer {
 public:
  // The first touch has just begun, or the left button went down this frame.
  static bool Pressed();
  // The first touch has moved, or the left button is down.
  static bool Held();
  // The first touch has ended, or the left button went up this frame.
  static bool Released();
  // Where it is on the screen, in pixels from the bottom left.
  static platform::Vector3 Screen();
};

}  // namespace game
