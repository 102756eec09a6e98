/*
 * Turns a car design into objects under a given root. Build moves the root to the build position,
 * makes strokes and then wheels in world coordinates, and puts the root back with its new children
 * riding along. Handles to what was made return in CarParts, the root's body among them, which the
 * wheel joints connect to.
 */
#include "garage/car_builder.h"

#include "base/names.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "workshop/id.h"

namespace game {

using platform::GameObject;
using platform::Transform;

namespace {

// Expects the root at the build position already, since the stroke is placed in the world first
// and parented afterwards.
GameObject* MakeStroke(const Car& car, int index, Transform& root, const CarLook& look) {
  GameObject* go = GameObject::Create("trail" + std::to_string(index));
  auto* filter = go->AddComponent<platform::MeshFilter>();
  auto* renderer = go->AddComponent<platform::MeshRenderer>();
  auto* polygon = go->AddComponent<platform::PolygonCollider2D>();
  go->transform()->SetPosition({0.0f, 0.0f, car.z});

  auto mesh = platform::Mesh::Create("trail" + std::to_string(index));
  mesh->SetVertices(car.v);
  mesh->SetNormals(car.n);
  mesh->SetTriangles(car.tr);
  mesh->RecalculateBounds();
  filter->SetMesh(mesh);
  polygon->SetPath(0, car.coll);

  go->layer = GameLayers::kCarStrokes;
  go->tag = Tags::kTrail;
  // Keeps the world place, so the points stay where they were drawn whatever the root's own
  // position.
  go->transform()->SetParent(&root, true);

  // Each stroke gets its own material, so its colour does not spill onto the others or onto the
  // look's.
  auto copy = look.material ? std::make_shared<platform::Material>(*look.material)
                            : platform::Material::Create("trail");
  copy->color = Car::FromBytes(car.clr);
  renderer->SetSharedMaterial(std::move(copy));
  return go;
}

GameObject* MakeWheel(const Wheel& record, Transform& root, platform::Rigidbody2D* body,
                      const CarLook& look) {
  GameObject* go = platform::Instantiate(look.wheel, record.pos, platform::Quaternion::identity());
  if (!go) return nullptr;
  go->transform()->SetLocalScale(record.scale);
  // CarCapture reads this number back as the wheel's design.
  if (auto* number = go->GetComponent<Id>()) number->id = record.id;
  if (auto* joint = go->GetComponent<platform::WheelJoint2D>()) {
    joint->SetConnectedBody(body);
    // CarCapture records the joint's connected anchor as it is, so it goes back unconverted.
    joint->SetConnectedAnchor(record.anchorPos);
  }
  if (auto* picture = go->GetComponent<platform::SpriteRenderer>())
    picture->sprite = look.sprites[static_cast<std::size_t>(record.id - 1)];
  go->transform()->SetParent(&root, true);
  return go;
}

}  // namespace

CarParts CarBuilder::Build(const CarDesign& design, Transform& root, const CarLook& look) {
  CarParts parts;
  parts.body = root.gameObject()->GetComponent<platform::Rigidbody2D>();
  // The points of a design lie where they were drawn with the root at the
  // build position: the car is made there and goes back with the root.
  const platform::Vector3 at = root.position();
  const bool moved =
      at.x != kCarBuildPosition.x || at.y != kCarBuildPosition.y || at.z != kCarBuildPosition.z;
  if (moved) root.SetPosition(kCarBuildPosition);
  for (std::size_t i = 0; i < design.strokes.size(); ++i)
    parts.strokes.emplace_back(MakeStroke(design.strokes[i], static_cast<int>(i), root, look));
  if (!design.wheels.empty())
    KRAYLO_EXPECT(look.wheel.build,
                  "CarBuilder: no wheel template; the car is built without wheels");
  if (look.wheel.build) {
    for (const Wheel& record : design.wheels) {
      // Keeps the index id - 1 in range: with three pictures, ids 1 to 3 are built and 0 or 4 are
      // skipped.
      if (record.id < 1 || record.id > static_cast<int>(look.sprites.size())) continue;
      if (GameObject* go = MakeWheel(record, root, parts.body.get(), look))
        parts.wheels.emplace_back(go);
    }
  }
  // Must come after the last child is attached, or later parts would be left behind.
  if (moved) root.SetPosition(at);
  return parts;
}

}  // namespace game
