#include "stroke/trail_renderer_with_2d_collider.h"

#include <algorithm>
#include <string>
#include <vector>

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
// How far the step may carry strokes towards the camera: well short of the
// wheels (depth 0) and of the camera itself, whatever the thickness.
constexpr float kMaxDepthSteps = 2.0f;

Massive* Workshop() {
  platform::Camera* cam = platform::Camera::main();
  return cam ? cam->gameObject()->GetComponent<Massive>() : nullptr;
}

// The car's strokes laid out again from `z` backwards, oldest farthest, at
// most a step apart and all within kMaxDepthSteps: a stroke drawn next at
// `z` is in front of them all. Returns the step to carry on from.
float PackCarStrokes(const platform::Transform& car, float z) {
  std::vector<platform::Transform*> strokes;
  for (int i = 0; i < car.childCount(); ++i) {
    platform::Transform* t = car.GetChild(i);
    if (t->gameObject()->layer == GameLayers::kCarStrokes) strokes.push_back(t);
  }
  std::stable_sort(strokes.begin(), strokes.end(),
                   [](const auto* a, const auto* b) { return a->position().z > b->position().z; });
  const float n = static_cast<float>(strokes.size());
  const float step = std::min(kDepthStep, kMaxDepthSteps / (n + 2.0f));
  for (std::size_t k = 0; k < strokes.size(); ++k) {
    const platform::Vector3 p = strokes[k]->position();
    strokes[k]->SetPosition({p.x, p.y, z + (n - static_cast<float>(k)) * step});
  }
  platform::Debug::Log("Car strokes: " + std::to_string(strokes.size()) +
                       " laid out again in depth, the step starts over");
  return step;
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
  // A step past the bound (or a stored one that is no number) packs the
  // car's strokes back towards `z`, in their order, and starts over.
  go->transform()->SetPosition({0.0f, 0.0f, z - zStep});
  zStep = StoredPreferences::GetFloat(StoredPreferences::kZStep) + kDepthStep;
  Massive* workshop = Workshop();
  if (!(zStep <= kMaxDepthSteps && zStep > 0.0f)) {
    zStep = workshop && workshop->Car ? PackCarStrokes(*workshop->Car, z) : kDepthStep;
    go->transform()->SetPosition({0.0f, 0.0f, z});
  }

  mesh = platform::Mesh::Create("Trail");
  filter->SetMesh(mesh);
  renderer->SetSharedMaterial(trailMaterial);

  go->tag = Tags::kTrail;

  // A scene that draws car strokes must have the workshop and its car root;
  // without them the stroke still stands, loose, and says why.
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
