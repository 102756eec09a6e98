/*
 * Opens a web address, on a direct call or after a press and release that Update follows across
 * frames.
 */
#include "shell/open_url.h"

#include "base/pointer.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"

namespace game {

namespace {
// Whether the pointer is over the object's collider, seen through the main camera.
bool PointerOn(platform::GameObject& go) {
  auto* collider = go.GetComponent<platform::Collider2D>();
  platform::Camera* cam = platform::Camera::main();
  if (!collider || !collider->enabled() || !cam) return false;
  const platform::Vector3 screen = Pointer::Screen();
  return collider->OverlapPoint(cam->ScreenToWorldPoint(platform::Vector2(screen.x, screen.y)));
}
}  // namespace

void OpenURL::Open() {
  platform::Application::OpenURL(url);
}

void OpenURL::Update() {
  // Each new press overwrites the flag, so one that begins elsewhere clears it.
  if (Pointer::Pressed()) pressedOnUs_ = PointerOn(*gameObject());
  // Not an else: a press and release seen in the same frame still open the link.
  if (Pointer::Released()) {
    const bool open = pressedOnUs_;
    // Cleared before opening, so one press opens the address at most once.
    pressedOnUs_ = false;
    if (open) Open();
  }
}

}  // namespace game
