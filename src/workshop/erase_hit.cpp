/*
 * Gathers the erasable objects near a point in two passes: first the colliders a physics query
 * reports, then the listed wheels, measured by hand. Both passes feed one filter, which checks tag
 * and name and drops repeats, so a wheel found twice is noted once. Nothing is destroyed here;
 * that is left to the caller.
 */
#include "workshop/erase_hit.h"

#include <algorithm>
#include <cmath>

#include "base/names.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace game {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

bool WheelUnder(const GameObject& wheel, Vector2 at, float radius) {
  if (!wheel.activeInHierarchy() || wheel.layer == platform::Physics2D::kIgnoreRaycastLayer)
    return false;
  const Vector3 s = wheel.transform()->lossyScale();
  const float grow = std::max(std::fabs(s.x), std::fabs(s.y));
  for (auto* circle : wheel.GetComponents<platform::CircleCollider2D>()) {
    if (!circle->isActiveAndEnabled()) continue;
    const Vector2 centre(
        wheel.transform()->TransformPoint(Vector3(circle->offset().x, circle->offset().y, 0.0f)));
    // The larger axis scales the circle: radius 0.5 at scale (0.4, 0.2) becomes 0.2, so with an
    // eraser radius of 0.5 a centre up to 0.7 away counts.
    if (Vector2::Distance(centre, at) <= circle->radius() * grow + radius) return true;
  }
  return false;
}

bool Erasable(const GameObject& go) {
  if (go.tag != Tags::kTrail && go.tag != Tags::kPlayer) return false;
  // The car root carries every stroke; erasing it would take the whole car.
  return go.name != Names::kCar;
}

}  // namespace

std::vector<GameObject*> EraseHit::Under(Vector2 at,
                                         const std::vector<platform::Ref<GameObject>>& wheels) {
  std::vector<GameObject*> under;
  auto note = [&under](GameObject* go) {
    if (Erasable(*go) && std::find(under.begin(), under.end(), go) == under.end())
      under.push_back(go);
  };
  for (platform::Collider2D* hit : platform::Physics2D::OverlapCircleAll(at, kRadius))
    note(hit->gameObject());
  // The list can still hold references to destroyed wheels, hence the test before use.
  for (const auto& w : wheels)
    if (w && WheelUnder(*w, at, kRadius)) note(w.get());
  return under;
}

}  // namespace game
