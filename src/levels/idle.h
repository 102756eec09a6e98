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
  /// The car's body, its object's own, found on creation.
  platform::Ref<platform::Rigidbody2D> body;
  /// At or below this speed along x, world units per second, the car counts as stalled.
  float minSpeed = 2.0f;
  /// The countdown runs; run time.
  bool isCountdown = false;
  /// The countdown label, showing 3, 2, 1 with its clip; set by the scene.
  platform::Ref<platform::GameObject> coutdown;
  /// The countdown ran out and ended the run; run time.
  bool isOver = false;
  /// The last look found the car stalled; a countdown stops when it is cleared.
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
