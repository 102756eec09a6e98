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

  /// What the stroke's mesh is drawn with; set by the pen's template.
  std::shared_ptr<platform::Material> trailMaterial;
  /// The pen moves more than this, world units, before a new vertex pair; no template changes it.
  float vertexDistanceMin = 0.1f;
  /// The view axis the ribbon lies across; set by the pen's template.
  platform::Vector3 renderDirection;
  /// The stroke object "Trail" it lays, made on creation; none once erased.
  platform::Ref<platform::GameObject> trail;
  /// The pen's own transform, whose position the ribbon follows; set on creation.
  platform::Ref<platform::Transform> trans;
  /// The ribbon mesh, rebuilt whole with each new pair; made on creation.
  std::shared_ptr<platform::Mesh> mesh;
  /// The road's edge collider on its "Trail"; made on creation.
  platform::Ref<platform::EdgeCollider2D> collider;
  /// The road's surface (friction, bounce); set by the pen's template.
  std::shared_ptr<platform::PhysicsMaterial2D> material;
  /// Pen positions, world points, one per vertex pair and the first, newest first.
  Ribbon::Centers centerPositions;
  /// The ribbon's left edge, one vertex per pair, newest first; run time.
  Ribbon::Edge leftVertices;
  /// The ribbon's right edge, one vertex per pair, newest first; run time.
  Ribbon::Edge rightVertices;
  /// The road measures its ink (designed levels); set by the pen's template.
  bool isLevelMode = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  bool TryAddVertices();
  void SetMesh();
  void ChangeTrailMaterial(std::shared_ptr<platform::Material> material);

 private:
  bool OutlineOneShort() const;
};

}  // namespace game
