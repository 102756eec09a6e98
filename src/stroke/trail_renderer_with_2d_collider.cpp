#include "stroke/trail_renderer_with_2d_collider.h"

#include "base/names.h"
#include "base/stored_preferences.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "workshop/massive.h"

namespace game {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kDepthStep = 0.001f;

Massive* Workshop() {
  platform::Camera* cam = platform::Camera::main();
  return cam ? cam->gameObject()->GetComponent<Massive>() : nullptr;
}

}  // namespace

void TrailRendererWith2DCollider::Awake() {
  GameObject* go = GameObject::Create(Names::kTrail);
  auto* filter = go->AddComponent<platform::MeshFilter>();
  auto* renderer = go->AddComponent<platform::MeshRenderer>();
  auto* polygon = go->AddComponent<platform::PolygonCollider2D>();
  trail = go;

  // Each car stroke lies a little nearer than the one before, so the newest
  // is drawn on top; the count carries on across runs.
  go->transform()->SetPosition({0.0f, 0.0f, z - zStep});
  zStep = StoredPreferences::GetFloat(StoredPreferences::kZStep) + kDepthStep;

  mesh = platform::Mesh::Create("Trail");
  filter->SetMesh(mesh);
  renderer->SetSharedMaterial(trailMaterial);

  go->tag = Tags::kTrail;

  // A scene that draws car strokes must have the workshop and its car root;
  // without them the stroke still stands, loose, and says why.
  Massive* workshop = Workshop();
  KRAYLO_EXPECT(workshop && workshop->Car,
                "Car stroke drawn without a workshop car root on the main camera");
  if (workshop && workshop->Car) go->transform()->SetParent(workshop->Car.get(), true);
  if (workshop) workshop->trail.emplace_back(go);
  Massive::eventLogger.emplace_back("line");

  collider = polygon;
  polygon->SetPath(0, {Vector2{}, Vector2{}});

  trans = transform();
  centerPositions = {trans->position()};
  leftVertices.clear();
  rightVertices.clear();

  go->layer = GameLayers::kCarStrokes;
  StoredPreferences::SetFloat(StoredPreferences::kZStep, zStep);
}

void TrailRendererWith2DCollider::Update() {
  if (TryAddVertices()) SetMesh();
  // The stroke was erased or undone while still being drawn: this pen is done.
  if (!trail) platform::Destroy(gameObject());
}

bool TrailRendererWith2DCollider::TryAddVertices() {
  return Ribbon::TryAddVertices(centerPositions, leftVertices, rightVertices, trans->position(),
                                vertexDistanceMin, renderDirection, width);
}

void TrailRendererWith2DCollider::SetMesh() {
  Ribbon::Shape shape = Ribbon::Build(centerPositions, leftVertices, rightVertices);
  std::vector<Vector2> outline = std::move(shape.outline);
  if (mesh) Ribbon::Apply(shape, *mesh);
  if (collider) collider->SetPath(0, outline);
}

void TrailRendererWith2DCollider::ChangeTrailMaterial(
    std::shared_ptr<platform::Material> material) {
  trailMaterial = std::move(material);
  if (!collider) return;
  if (auto* r = collider->gameObject()->GetComponent<platform::MeshRenderer>())
    r->SetSharedMaterial(trailMaterial);
}

}  // namespace game
