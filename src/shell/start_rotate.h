#pragma once
// Turns its object by a random whole number of degrees as it is created, so
// that copies of one thing do not all stand the same way.
#include "platform/core/behaviour.h"

namespace game {

class Start_rotate : public platform::Behaviour {
 public:
  void Awake() override;
  std::string TypeName() const override { return "Start_rotate"; }

  // The turn, in degrees: -360 to 359, each as likely. -360 and 0 stand the
  // same way, so no orientation comes of +360 as a third.
  static int Turn();
};

}  // namespace game
