#include "stroke/draw.h"

#include <algorithm>

#include "base/game_clock.h"
#include "base/pointer.h"
#include "driving/virtual_joystick.h"
#include "platform/core/shared_state.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "stroke/stroke_end.h"

namespace game {

using platform::Physics2D;
using platform::Vector2;
using platform::Vector3;

platform::Ref<Draw> Draw::instance;

namespace {

// The pen and its strokes lie in front of the world at this depth.
constexpr float kPenDepth = -1.0f;

const bool kRegistered = platform::SharedState::Register("Draw", &Draw::ResetShared);

// Where the pointer is in the world, through the main camera.
Vector2 PointerWorld() {
  const Vector3 screen = Pointer::Screen();
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return Vector2(screen);
  return Vector2(cam->ScreenToWorldPoint(screen));
}

}  // namespace

void Draw::ResetShared() {
  instance = nullptr;
}

void Draw::Start() {
  instance = this;
}

void Draw::Update() {
  // A finger on the panning pad is not drawing.
  if (VirtualJoystick::isJoystick) return;

  if (Pointer::Pressed()) {
    pressSeen_ = true;
    TryToCreateLine();
    return;
  }
  if (Pointer::Held()) {
    if (!pressSeen_) return;
    if (!thisTrail)
      TryToCreateLine();
    else
      MoveStep(PointerWorld());
    return;
  }
  if (!Pointer::Released()) return;
  pressSeen_ = false;
  if (thisTrail) {
    StrokeEnd::Finish(thisTrail.get());
    thisTrail = nullptr;
  }
}

void Draw::OnDisable() {
  pressSeen_ = false;
}

void Draw::TryToCreateLine() {
  const Vector2 p = PointerWorld();
  startPos = {p.x, p.y, kPenDepth};

  // A pen left over from a press whose release never came ends here, so it
  // cannot linger in the world.
  if (thisTrail) {
    StrokeEnd::Finish(thisTrail.get());
    thisTrail = nullptr;
  }

  if (Blocked(p, WidthLine + 0.5f)) return;

  if (offTime) GameClock::Stop(GameClock::Brief::kStroke);

  thisTrail = platform::Instantiate(pen, startPos, platform::Quaternion::identity());
}

void Draw::MoveStep(Vector2 t) {
  const Vector3 pen3 = thisTrail->transform()->position();
  const Vector2 p(pen3);
  const float w = WidthLine;
  const float dMax = static_cast<float>(maxDeltaPosition);

  // Too far a jump is a second finger or a lost frame, not a drawing move;
  // too small a move would only crowd the ribbon.
  const float d = Vector3::Distance(pen3, Vector3(t.x, t.y, kPenDepth));
  if (d > dMax || d < minDeltaPosition) return;

  const Vector2 v = t - p;
  const float l = v.magnitude();

  if (!Physics2D::CircleCast(p, w + 0.3f, v, l, mask)) {
    MoveTo(t);
    return;
  }

  if (!Physics2D::CircleCast(p, w * 0.5f, v, l, mask)) {
    if (!Blocked(t, w - 0.1f)) MoveTo(t);
    return;
  }

  Vector2 place;
  if (FindPlaceOnTop(p, t, place)) MoveTo(place);
}

bool Draw::FindPlaceOnTop(Vector2 p, Vector2 t, Vector2& place) const {
  const float w = WidthLine;
  const float dMax = static_cast<float>(maxDeltaPosition);

  const Vector2 s(t.x, t.y - 1.0f + 3.0f * dMax);
  const auto hits = Physics2D::RaycastAll(s, Vector2::down(), 3.0f * dMax, mask);

  // From the lowest surface up: the pen settles on the nearest floor under
  // the pointer, not on a roof above it.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    const Vector2 h = it->point;
    const Vector2 n = (it->normal + Vector2::up()).normalized();
    const Vector2 c = h + n * (w + 0.3f);

    const Vector2 step = c - p;
    if (step.magnitude() >= dMax) continue;
    if (step.magnitude() <= minDeltaPosition) continue;

    const platform::RaycastHit2D line = Physics2D::Linecast(c, h, mask);
    if (line && line.collider.get() != it->collider.get()) continue;

    if (Physics2D::CircleCast(p, w / 3.0f, step, step.magnitude(), mask)) continue;

    if (!Blocked(c, w - 0.1f)) {
      place = c;
      return true;
    }
  }
  return false;
}

bool Draw::Blocked(Vector2 at, float radius) const {
  // A clearance that works out below zero asks whether the point itself is taken.
  return Physics2D::OverlapCircle(at, std::max(radius, 0.0f), mask) != nullptr;
}

void Draw::MoveTo(Vector2 at) {
  thisTrail->transform()->SetPosition({at.x, at.y, kPenDepth});
}

}  // namespace game
