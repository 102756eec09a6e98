#pragma once
// The buttons that take the player from one scene to another, each through
// the fade: a menu's text buttons, the pause menu's restart and exit, and
// the house in the play scenes' corner that leads home to the mode selection.
#include <string>

#include "base/apply_localization.h"
#include "levels/load_l.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace game {

// The menus' buttons: a warm yellow that black labels read well on, over
// the light background and the white pause menu alike.
inline const platform::Color kMenuButtonColor{1.0f, 0.82f, 0.3f, 1.0f};

// A menu's wide button, its label empty for the caller to fill.
platform::UiFactory::LabelledButton MenuButton(const std::string& name, platform::Transform& parent,
                                               const platform::UiPlace& place);

// A menu button showing the catalogue's text of `type` that loads scene `scene`.
Load_l* LoadButton(const std::string& name, platform::Transform& parent,
                   const platform::UiPlace& place, applyLocalization::TextType type, int scene);
// The same, for a text the catalogue has no type for.
Load_l* LoadButton(const std::string& name, platform::Transform& parent,
                   const platform::UiPlace& place, const std::string& text, int scene);

// An icon that loads scene `scene`; `loading` (if any) shows when the load
// comes while the game is stopped.
platform::GameObject* LoadIcon(const std::string& name, platform::Transform& parent,
                               const platform::UiPlace& place, const std::string& icon, int scene,
                               platform::GameObject* loading = nullptr);

// The pause menu's "Restart" (this scene again) and "Exit" (the mode
// selection) under its resume button. While paused the fade does not show,
// so the menu steps aside for `loading`, the scene's loading indicator; the
// wait for the load runs on `keeper`, which stays when the menu goes.
void PauseExits(platform::Transform& menu, platform::GameObject& keeper,
                platform::GameObject& loading);

// The house in the top row: home, the mode selection. `parent` is the
// building interface, as the house gives way to the look while the car runs.
platform::GameObject* HomeButton(platform::Transform& parent, platform::GameObject& loading);

}  // namespace game
