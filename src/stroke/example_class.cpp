/*
 * Draws a stroke by leading a pen object over a flat plane under the pointer. Start fixes that
 * plane through this object, facing against the main camera's view, and takes the Massive from the
 * camera's object. Update makes the pen at the press, moves it while held and finishes it at the
 * release, with PointerOnPlane giving the world point for the first two.
 */
#include "stroke/example_class.h"

#include <cmath>

#include "base/pointer.h"
#include "platform/core/shared_state.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics_bounds2d.h"
#include "platform/render/camera.h"
#include "stroke/polygon_collider_optimizer.h"
#include "stroke/stroke_end.h"
#include "workshop/massive.h"

namespace game {

using platform::Vector3;

platform::Ref<ExampleClass> ExampleClass::instance;

namespace {

constexpr float kFlat = 1e-5f;

const bool kRegistered =
    platform::SharedState::Register("ExampleClass", &ExampleClass::ResetShared);

}  // namespace

void ExampleClass::ResetShared() {
  instance = nullptr;
}

void ExampleClass::Awake() {
  instance = this;
}

void ExampleClass::Start() {
  platform::Camera* cam = platform::Camera::main();
  mas = cam ? cam->gameObject()->GetComponent<Massive>() : nullptr;
  Vector3 n = cam ? -cam->transform()->forward() : Vector3::zero();
  const float length = n.magnitude();
  // Without a camera the normal stays zero, so facing in PointerOnPlane comes out as 0 and no pen
  // is made.
  n = length > kFlat ? n / length : Vector3::zero();
  objPlane = {n, transform()->position()};
}

void ExampleClass::Update() {
  Vector3 at;
  if (Pointer::Pressed()) {
    if (!PointerOnPlane(at)) return;
    startPos = at;
    thisTrail = platform::Instantiate(pen, startPos, platform::Quaternion::identity());
    return;
  }
  if (Pointer::Held()) {
    if (thisTrail && PointerOnPlane(at)) thisTrail->transform()->SetPosition(at);
    return;
  }
  if (Pointer::Released()) {
    const bool kept = thisTrail && StrokeEnd::Finish(thisTrail.get());
    thisTrail = nullptr;
    // The empty test has to come before back(), which is undefined on an empty container.
    if (!kept || Massive::play || !mas || mas->trail.empty()) return;
    if (platform::GameObject* newest = mas->trail.back().get())
      newest->AddComponent<PolygonColliderOptimizer>();
  }
}

bool ExampleClass::PointerOnPlane(Vector3& at) const {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return false;
  const Vector3 origin =
      cam->ScreenToWorldPoint(Vector3::Scale(Pointer::Screen(), {1.0f, 1.0f, 0.0f}));
  const Vector3 direction = cam->transform()->forward();
  const float facing = Vector3::Dot(direction, objPlane.normal);
  if (std::fabs(facing) < kFlat) return false;
  // A ray from z -10 along +z to a plane at z 0 with normal (0, 0, -1) has facing -1 and a dot
  // product of -10, so the distance is 10.
  const float distance = Vector3::Dot(objPlane.point - origin, objPlane.normal) / facing;
  // Written as a negated test so that a NaN distance is refused along with a plane behind the
  // camera.
  if (!(distance > 0.0f)) return false;
  at = origin + direction * distance;
  // A pointer far off any screen (only a script puts it there) would drag
  // the stroke out to where nothing can be drawn or simulated.
  return platform::PhysicsBounds2D::Within(platform::Vector2(at));
}

}  // namespace game
