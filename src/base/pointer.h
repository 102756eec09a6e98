#pragma once
// The primary pointer as the world reads it: the first touch, or the left
// mouse button. A press that the interface claimed (it landed on a control
// or an open window) is not the world's: none of the three states reports
// it, from its press to its release. The pens and the eraser read the
// pointer here only, so no control or window ever switches a pen by hand.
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
  // It points at the screen (not before the first move or press, nor once
  // the mouse has left the window) and nothing holds it down: no button, no
  // finger.
  // A held pointer is drawing, driving or dragging, not resting anywhere.
  static bool Resting();
  // The current press belongs to the interface.
  static bool Claimed();
};

}  // namespace game
