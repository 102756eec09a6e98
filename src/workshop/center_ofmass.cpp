/*
 * Hands the position of the scene's tagged marker to the body as its centre of mass, once, at
 * Start; without a marker or a body it only logs a warning.
 */
#include "workshop/center_ofmass.h"

#include "base/names.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

void centerOfmass::Start() {
  platform::GameObject* marker = platform::GameObject::FindWithTag(Tags::kCenter);
  center = marker ? marker->transform() : nullptr;
  auto* body = gameObject()->GetComponent<platform::Rigidbody2D>();
  if (!center || !body) {
    // The car keeps the centre its strokes give it.
    platform::Debug::LogWarning("centerOfmass: no \"center\" marker or no rigid body");
    return;
  }
  const platform::Vector3 at = center->position();
  body->SetCenterOfMass({at.x, at.y});
}

}  // namespace game
