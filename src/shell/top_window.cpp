#include "shell/top_window.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

void TopWindow::OnEnable() {
  // Whoever opens it, and whatever the scene added after it.
  transform()->SetAsLastSibling();
}

bool TopWindow::AnyShown() {
  // Only shown windows are found.
  return !platform::FindObjectsOfType<TopWindow>().empty();
}

}  // namespace game
