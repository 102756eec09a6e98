#pragma once
// The stall detector on the car of an endless run: when the car stands
// still it counts 3, 2, 1 on the screen and then ends the run, unless the
// car moves on in the meantime.
#include "base/run_end.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/time/routine.h"

namespace game {

// `StartCheck` and the shared `instance` are IdleShared's, so the workshop's
// launch reaches them without the levels.
class idle : public IdleShared {
 public:
  platform::Ref<platform::Rigidbody2D> body;
  float minSpeed = 2.0f;
  bool isCountdown = false;
  platform::Ref<platform::GameObject> coutdown;
  bool isOver = false;
  bool isMinVelocity = false;

  void Awake() override;
  std::string TypeName() const override { return "idle"; }

  void StartCheck() override;

 private:
  platform::Routine CheckSpeed();
  platform::Routine Countdown();
  // Another end of the run (a hazard, a fall) has come first.
  static bool RunEnded();
};

}  // namespace game
