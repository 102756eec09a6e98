#pragma once
// The ink meter on a level-mode road: while the road is drawn it adds each
// new piece of the ribbon's right edge to one total for the whole level.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/physics/edge_collider2d.h"

namespace game {

class LengthOfLine : public platform::Behaviour {
 public:
  /// The road's outline, its object's edge collider, found when it starts.
  platform::Ref<platform::EdgeCollider2D> col;
  /// Ink used by every road since the gauge last reset it, world units of the right edge.
  static float length;
  /// How many outline points were already measured; run time.
  int lastCount = 0;

  void Start() override;
  void Update() override;

  static void ResetShared();

 private:
  void Measure();
};

}  // namespace game
