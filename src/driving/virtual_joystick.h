#pragma once
// The map-panning pad. For now only its shared flag exists: the pens read it
// so that a finger on the pad never draws.
#include "platform/core/behaviour.h"

namespace game {

class VirtualJoystick : public platform::Behaviour {
 public:
  /// A panning pad is held, so the pen input draws nothing; false at program start.
  static bool isJoystick;

  static void ResetShared();
};

}  // namespace game
