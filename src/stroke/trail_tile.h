#pragma once
// The road stroke body, on the road pen. It lays the same ribbon as the car
// body, but its "Trail" stays where it is drawn, as a road or an obstacle,
// with an edge collider; in level mode the road measures the ink it uses.
#include <memory>

#include "base/shared_values.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "stroke/ribbon.h"
#include "stroke/vertex.h"

namespace game {

// `width` is shared by every road stroke (TrailTileShared).
class Trail_Tile : public platform::Behaviour, public TrailTileShared {
 public:
  using Vertex = game::Vertex;

  std::shared_ptr<platform::Material> trailMaterial;
  float vertexDistanceMin = 0.1f;
  platform::Vector3 renderDirection;
  platform::Ref<platform::GameObject> trail;
  platform::Ref<platform::Transform> trans;
  std::shared_ptr<platform::Mesh> mesh;
  platform::Ref<platform::EdgeCollider2D> collider;
  std::shared_ptr<platform::PhysicsMaterial2D> material;
  Ribbon::Centers centerPositions;
  Ribbon::Edge leftVertices;
  Ribbon::Edge rightVertices;
  bool isLevelMode = false;

  void Awake() override;
  void Update() override;

  bool TryAddVertices();
  void SetMesh();
  void ChangeTrailMaterial(std::shared_ptr<platform::Material> material);
};

}  // namespace game
