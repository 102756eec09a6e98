#pragma once
// A finished car stroke's outline has two points for every step of the pen,
// far more than its shape needs and each one costs the physics. Once, at its
// first frame, this thins the outline to the points that matter.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"
#include "platform/physics/polygon_collider2d.h"

namespace game {

class Massive;

class PolygonColliderOptimizer : public platform::Behaviour {
 public:
  /// How far, world units, a dropped point may lie from the thinned outline; no one changes it.
  double tolerance = 0.5;
  /// The stroke's outline, its object's polygon collider, found when it starts.
  platform::Ref<platform::PolygonCollider2D> coll;
  /// The outline's paths as drawn, before thinning, kept when it starts.
  std::vector<std::vector<platform::Vector2>> originalPaths;
  /// The workshop on the main camera, found when it starts; a lone stroke is not thinned.
  platform::Ref<Massive> mas;

  void Start() override;
  std::string TypeName() const override { return "PolygonColliderOptimizer"; }

  // The points of P that a line within epsilon of every dropped point needs.
  static std::vector<platform::Vector2> DouglasPeucker(const std::vector<platform::Vector2>& P,
                                                       double epsilon);
};

}  // namespace game
