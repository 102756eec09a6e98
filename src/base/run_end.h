#pragma once
// The two ends of a run as the workshop below the levels sees them: the
// scene's game-over controller, which the fall check asks to end a level
// run, and the stall detector on the car, which an endless launch sets
// watching. The level mode's `Game_over` and `idle` are these; each
// publishes itself when it starts, so `Game_over::g` and `idle::instance`
// name the same handles.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace game {

class GameOverShared : public platform::Behaviour {
 public:
  /// The run has ended, set by Game_ov: a second end must not begin while it is set.
  bool isGameOver = false;
  // Ends the run. It does not test isGameOver itself: callers that must not
  // repeat it test it first.
  virtual void Game_ov() = 0;

  /// The live game-over controller, set when it starts; none without one.
  static platform::Ref<GameOverShared> g;

  // What the fall check does: end the run unless it is already ending.
  static void EndRunOnce();

  static void ResetShared();
};

class IdleShared : public platform::Behaviour {
 public:
  // Begins watching the car's speed.
  virtual void StartCheck() = 0;

  /// The live stall detector, set when it is created; none without one.
  static platform::Ref<IdleShared> instance;

  static void ResetShared();
};

}  // namespace game
