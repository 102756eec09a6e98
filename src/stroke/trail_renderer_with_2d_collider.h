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
  /// The stroke's polygon collider on its "Trail"; made on creation.
  platform::Ref<platform::PolygonCollider2D> collider;
  /// Pen positions, world points, one per vertex pair and the first, newest first.
  Ribbon::Centers centerPositions;
  /// The ribbon's left edge, one vertex per pair, newest first; run time.
  Ribbon::Edge leftVertices;
  /// The ribbon's right edge, one vertex per pair, newest first; run time.
  Ribbon::Edge rightVertices;

  void Awake() override;
  void Update() override;

  bool TryAddVertices();
  void SetMesh();
  void ChangeTrailMaterial(std::shared_ptr<platform::Material> material);
};

}  // namespace game
