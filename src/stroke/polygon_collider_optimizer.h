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
  double tolerance = 0.5;
  platform::Ref<platform::PolygonCollider2D> coll;
  std::vector<std::vector<platform::Vector2>> originalPaths;
  platform::Ref<Massive> mas;

  void Start() override;
  std::string TypeName() const override { return "PolygonColliderOptimizer"; }

  // The points of P that a line within epsilon of every dropped point needs.
  static std::vector<platform::Vector2> DouglasPeucker(const std::vector<platform::Vector2>& P,
                                                       double epsilon);
};

}  // namespace game
