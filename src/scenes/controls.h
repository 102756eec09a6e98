#pragma once
// The small builders every scene's interface is made of: an icon that is a
// button, and the ways a control calls the game when pressed or held.
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_factory.h"

namespace game {

// A control showing one of the game's icons; what it does comes with its handler.
platform::GameObject* Icon(const std::string& name, platform::Transform* parent,
                           const platform::UiPlace& place, const std::string& icon);

// `fn` runs when the control (which carries a button) is clicked.
void OnClick(platform::GameObject* control, std::function<void()> fn);

// Held controls: one call as the pointer goes down, one as it comes up.
void OnHold(platform::GameObject* control, std::function<void()> down, std::function<void()> up);

}  // namespace game
