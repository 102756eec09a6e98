/*
 * Pins a rope's distance joint where its parent stands at the start, and redraws the line between
 * two objects each frame.
 */
#include "workshop/rope.h"

#include "platform/physics/distance_joint2d.h"

namespace game {

void Rope::Start() {
  if (!forCreating) return;
  auto* joint = gameObject()->GetComponent<platform::DistanceJoint2D>();
  platform::Transform* parent = transform()->parent();
  if (!joint || !parent) return;
  // Read once: if the parent moves later, this code leaves the anchor where it was.
  const platform::Vector3 p = parent->position();
  joint->SetConnectedAnchor({p.x, p.y});
}

void Rope::LateUpdate() {
  if (!lineRenderer || !ropeShooter || !connect) return;
  lineRenderer->SetEnabled(true);
  lineRenderer->SetPositionCount(2);
  lineRenderer->SetPosition(0, ropeShooter->transform()->position());
  lineRenderer->SetPosition(1, connect->transform()->position());
}

}  // namespace game
