#include "endless/destroy.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics2d.h"

namespace game {

void Destroy::Awake() {
  // From the local position, as the pieces are placed: they are created at
  // the top of the scene, where local and world agree.
  const platform::Vector3 at = transform()->localPosition();
  const platform::RaycastHit2D hit = platform::Physics2D::Raycast({at.x, at.y}, {0.0f, 1.0f});
  if (hit) {
    platform::Destroy(gameObject());
  } else {
    platform::Destroy(this);
  }
}

}  // namespace game
