/*
 * Polls one of two workshop flags each frame and matches an icon's tint and outline to it.
 */
#include "workshop/tool_light.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "workshop/massive.h"

namespace game {

void ToolLight::Awake() {
  auto* glow = gameObject()->GetComponent<platform::Outline>();
  // Added when the icon has none, so that Show has an outline to switch.
  if (!glow) glow = gameObject()->AddComponent<platform::Outline>();
  glow->effectColor = kGlow;
  glow->effectDistance = {5.0f, -5.0f};
  glow->SetEnabled(false);
}

void ToolLight::LateUpdate() {
  if (!mas) return;
  const bool on = state == State::kErasing ? mas->erasing : mas->isLook;
  // Components are looked up and changed only when the flag differs from what is shown.
  if (on != lit_) Show(on);
}

void ToolLight::Show(bool on) {
  lit_ = on;
  if (auto* glow = gameObject()->GetComponent<platform::Outline>()) glow->SetEnabled(on);
  if (auto* image = gameObject()->GetComponent<platform::Image>())
    image->color = on ? kOn : platform::Color::white();
}

}  // namespace game
