#pragma once
// Keeps the edge collider on its object a closed unit square around the
// object's origin.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"
#include "platform/physics/edge_collider2d.h"

namespace game {

class Tile : public platform::Behaviour {
 public:
  /// The square's corners, closed, relative to the object: set on creation.
  std::vector<platform::Vector2> newVerticies;
  /// The edge collider kept square, its object's own, found on creation.
  platform::Ref<platform::EdgeCollider2D> col;

  void Awake() override;
  void Update() override;
};

}  // namespace game
