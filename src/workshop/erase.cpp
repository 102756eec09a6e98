/*
 * Destroys the other object of a collision as soon as the contact begins.
 */
#include "workshop/erase.h"

#include "platform/core/game_object.h"
#include "platform/physics/collision2d.h"

namespace game {

void Erase::OnCollisionEnter2D(const platform::Collision2D& collision) {
  if (platform::GameObject* other = collision.gameObject()) platform::Destroy(other);
}

}  // namespace game
