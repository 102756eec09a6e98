#include "stroke/trail_tile.h"

#include "base/names.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "stroke/length_of_line.h"
#include "workshop/massive.h"

namespace game {

using platform::GameObject;
using platform::Vector2;

void Trail_Tile::Awake() {
  GameObject* go = GameObject::Create(Names::kTrail);
  auto* filter = go->AddComponent<platform::MeshFilter>();
  auto* renderer = go->AddComponent<platform::MeshRenderer>();
  auto* edge = go->AddComponent<platform::EdgeCollider2D>();
  trail = go;

  mesh = platform::Mesh::Create("Trail");
  filter->SetMesh(mesh);
  renderer->SetSharedMaterial(trailMaterial);

  go->tag = Tags::kTrail;

  // Roads are drawn in menus and tests too, where no workshop collects them.
  platform::Camera* cam = platform::Camera::main();
  if (Massive* workshop = cam ? cam->gameObject()->GetComponent<Massive>() : nullptr)
    workshop->trail.emplace_back(go);
  Massive::eventLogger.emplace_back("line");

  collider = edge;
  // Two points at the origin hold the collider's place until the first rebuild sets a real
  // outline.
  edge->SetPoints({Vector2{}, Vector2{}});

  trans = transform();
  centerPositions = {trans->position()};
  leftVertices.clear();
  rightVertices.clear();

  edge->SetSharedMaterial(material);
  if (isLevelMode) go->AddComponent<LengthOfLine>();
}

void Trail_Tile::Update() {
  if (TryAddVertices()) SetMesh();
}

void Trail_Tile::OnDestroy() {
  // The road is finished: it stays as the one chain it would be had it been
  // laid whole.
  if (collider) collider->Settle();
}

bool Trail_Tile::TryAddVertices() {
  return Ribbon::TryAddVertices(centerPositions, leftVertices, rightVertices, trans->position(),
                                vertexDistanceMin, renderDirection, width);
}

// Whether the road's collider holds the outline of every pair but the
// newest: its ends are the pair before.
bool Trail_Tile::OutlineOneShort() const {
  const std::size_t pairs = leftVertices.size();
  if (!collider || pairs < 2 || collider->pointCount() != static_cast<int>(2 * (pairs - 1)))
    return false;
  const Vector2 l(leftVertices[1].Position), r(rightVertices[1].Position);
  const Vector2 first = collider->point(0), last = collider->point(collider->pointCount() - 1);
  return first.x == l.x && first.y == l.y && last.x == r.x && last.y == r.y;
}

void Trail_Tile::SetMesh() {
  // The outline only grows at its ends, the newest pair's left point before
  // it and its right point after: the collider takes those two alone, so
  // a long road costs no more a step than a short one.
  const bool extend = OutlineOneShort();
  Ribbon::Shape shape = Ribbon::Build(centerPositions, leftVertices, rightVertices, !extend);
  std::vector<Vector2> outline = std::move(shape.outline);
  if (mesh) Ribbon::Apply(shape, *mesh);
  // A deleted road keeps following its pen but leaves the collider alone.
  if (!collider) return;
  if (extend) {
    collider->Extend(Vector2(leftVertices.front().Position),
                     Vector2(rightVertices.front().Position));
  } else {
    collider->SetPoints(outline);
  }
}

void Trail_Tile::ChangeTrailMaterial(std::shared_ptr<platform::Material> material_) {
  trailMaterial = std::move(material_);
  // With no collider there is no renderer to reach. A material set before Awake is still used, as
  // Awake hands trailMaterial to the renderer it makes.
  if (!collider) return;
  if (auto* r = collider->gameObject()->GetComponent<platform::MeshRenderer>())
    r->SetSharedMaterial(trailMaterial);
}

}  // namespace game
