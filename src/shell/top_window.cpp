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

TopWindow* TopWindow::Topmost(const platform::GameObject* except) {
  // Each comes last among its siblings as it is shown, so the last shown is on top.
  TopWindow* top = nullptr;
  for (TopWindow* w : platform::FindObjectsOfType<TopWindow>()) {
    if (w->gameObject() == except) continue;
    if (!top || w->transform()->GetSiblingIndex() > top->transform()->GetSiblingIndex()) top = w;
  }
  return top;
}

}  // namespace game
