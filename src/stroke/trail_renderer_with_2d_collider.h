#pragma once
// The car stroke body, on the car pen. It lays a ribbon behind the pen on a
// "Trail" object of its own: a mesh to see and a polygon collider with the
// ribbon's outline. The "Trail" becomes a child of the car root, so the car
// body is the root with all its strokes.
#include <memory>

#include "base/shared_values.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "stroke/ribbon.h"
#include "stroke/vertex.h"

namespace game {

// `width`, `z` and `zStep` are shared by every car stroke (TrailShared).
class TrailRendererWith2DCollider : public platform::Behaviour, public TrailShared {
 public:
  using Vertex = game::Vertex;

  std::shared_ptr<platform::Material> trailMaterial;
  float vertexDistanceMin = 0.1f;
  platform::Vector3 renderDirection;
  platform::Ref<platform::GameObject> trail;
  platform::Ref<platform::Transform> trans;
  std::shared_ptr<platform::Mesh> mesh;
  platform::Ref<platform::PolygonCollider2D> collider;
  Ribbon::Centers centerPositions;
  Ribbon::Edge leftVertices;
  Ribbon::Edge rightVertices;

  void Awake() override;
  void Update() override;

  bool TryAddVertices();
  void SetMesh();
  void ChangeTrailMaterial(std::shared_ptr<platform::Material> material);
};

}  // namespace game
