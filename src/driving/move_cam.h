#pragma once
// Pans its object (the main camera) while the pointer rests near an edge of
// the screen, towards that edge; in a corner along both edges at once. Only
// a pointer that hovers rests: a mouse over the window with no button down.
// It moves with the physics steps, so it pans while game time runs, and
// waits while the follow chases a launched car: in practice it pans the
// look over the level.
#include "platform/core/behaviour.h"

namespace game {

class MoveCam : public platform::Behaviour {
 public:
  /// How near an edge the pointer pans, in screen pixels; set by the scene.
  int Boundary = 0;
  /// How fast the pan goes, in world units per second; set by the scene.
  int speed = 0;

  void FixedUpdate() override;
  std::string TypeName() const override { return "MoveCam"; }
};

}  // namespace game
