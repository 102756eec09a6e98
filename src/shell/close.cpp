#include "shell/close.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void Close::Closes() {
  // A window's cross at the top of the scene has no window to shut.
  if (platform::Transform* window = transform()->parent()) window->gameObject()->SetActive(false);
}

}  // namespace game
