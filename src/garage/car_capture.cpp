#include "garage/car_capture.h"

#include <cmath>

#include "base/names.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "workshop/id.h"

namespace game {

using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

namespace {

// Where the car was drawn. A car stroke is made unturned at (0, 0, its
// depth) and rides on the car root from then on, so the oldest stroke tells
// how far the car has moved and turned since it was built. Records are
// written as if it never had.
struct BuildFrame {
  bool moved = false;
  float atX = 0.0f, atY = 0.0f;  // where the oldest stroke's origin is now
  float c = 1.0f, s = 0.0f;      // and how it is turned
  // Added to every point kept, so that the car is kept as if it had been
  // built on a root at the build position, where a load builds it: a car
  // built on a level's start point loads whole too.
  Vector3 shift;

  Vector3 Point(const Vector3& world) const {
    if (!moved) return world;
    const float x = world.x - atX, y = world.y - atY;
    return {c * x + s * y, -s * x + c * y, world.z};
  }
  Vector3 Direction(const Vector3& world) const {
    if (!moved) return world;
    return {c * world.x + s * world.y, -s * world.x + c * world.y, world.z};
  }
};

bool IsWheel(const Transform* t) {
  return t->gameObject()->GetComponent<platform::WheelJoint2D>() != nullptr;
}

BuildFrame FrameOf(const Transform& root) {
  BuildFrame frame;
  for (Transform* child : root.children()) {
    if (IsWheel(child)) continue;
    const Vector3 at = child->position();
    const Vector3 right = child->right();
    const float length = std::hypot(right.x, right.y);
    frame.atX = at.x;
    frame.atY = at.y;
    if (length > 0.0f) frame.c = right.x / length, frame.s = right.y / length;
    frame.moved = frame.atX != 0.0f || frame.atY != 0.0f || frame.c != 1.0f || frame.s != 0.0f;
    break;
  }
  const Vector3 builtOn = frame.Point(root.position());
  frame.shift = {kCarBuildPosition.x - builtOn.x, kCarBuildPosition.y - builtOn.y, 0.0f};
  return frame;
}

Car StrokeOf(const Transform& child, const Transform& oldest, const BuildFrame& frame) {
  GameObject* go = child.gameObject();
  Car car;
  car.z = child.position().z;
  if (auto* filter = go->GetComponent<platform::MeshFilter>(); filter && filter->mesh()) {
    const platform::Mesh& mesh = *filter->mesh();
    car.v = mesh.vertices();
    car.n = mesh.normals();
    car.tr = mesh.triangles();
  }
  if (auto* polygon = go->GetComponent<platform::PolygonCollider2D>())
    car.coll = polygon->GetPath(polygon->pathCount() - 1);
  // A stroke drawn after the car had moved sits on the car differently
  // from the oldest one; its points are carried over into the car's
  // building frame, so that it loads where it was on the car.
  const bool alongOldest = child.localRotation() == oldest.localRotation() &&
                           child.localPosition().x == oldest.localPosition().x &&
                           child.localPosition().y == oldest.localPosition().y &&
                           child.localScale() == oldest.localScale();
  if (!alongOldest) {
    const Vector3 depth{0.0f, 0.0f, car.z};
    for (Vector3& p : car.v) p = frame.Point(child.TransformPoint(p)) - depth;
    for (Vector3& d : car.n) d = frame.Direction(child.TransformDirection(d));
    for (Vector2& p : car.coll) p = Vector2(frame.Point(child.TransformPoint({p.x, p.y, 0.0f})));
  }
  for (Vector3& p : car.v) p = p + frame.shift;
  for (Vector2& p : car.coll) p = p + Vector2(frame.shift);
  platform::Color colour = platform::Color::white();
  if (auto* renderer = go->GetComponent<platform::MeshRenderer>();
      renderer && renderer->sharedMaterial())
    colour = renderer->sharedMaterial()->color;
  car.clr = Car::ToBytes(colour);
  return car;
}

}  // namespace

CarDesign CarCapture::Of(const Transform& root) {
  CarDesign design;
  const BuildFrame frame = FrameOf(root);
  const Transform* oldest = nullptr;
  for (Transform* child : root.children()) {
    if (IsWheel(child)) continue;
    if (!oldest) oldest = child;
    design.strokes.push_back(StrokeOf(*child, *oldest, frame));
  }
  for (GameObject* go : JoinedWheels(root)) {
    auto* joint = go->GetComponent<platform::WheelJoint2D>();
    Wheel record;
    record.pos = frame.Point(go->transform()->position()) + frame.shift;
    record.scale = go->transform()->localScale();
    auto* number = go->GetComponent<Id>();
    record.id = number ? number->id : 0;
    // A wheel whose picture named no design rolls as the free one, and is
    // kept as the free one rather than as a record no load would take.
    if (record.id < 1) record.id = 1;
    record.anchorPos = joint->connectedAnchor();
    design.wheels.push_back(record);
  }
  return design;
}

std::vector<GameObject*> CarCapture::JoinedWheels(const Transform& root) {
  // Wheels dropped from the strip are joined to the root, not its children;
  // a wheel a saw unhooked keeps its joint, switched off.
  const platform::Rigidbody2D* body = root.gameObject()->GetComponent<platform::Rigidbody2D>();
  std::vector<GameObject*> wheels;
  for (GameObject* go : GameObject::FindGameObjectsWithTag(Tags::kPlayer)) {
    auto* joint = go->GetComponent<platform::WheelJoint2D>();
    if (joint && (!joint->connectedBody() || joint->connectedBody() == body)) wheels.push_back(go);
  }
  return wheels;
}

}  // namespace game
