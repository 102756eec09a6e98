#pragma once
// The look the game's popups share: a white card with a green edge and a
// green heading at its top, on a canvas of its own above the interface, so
// it shows over any window and lets every press through to what lies under
// it. It grows in, stays and shrinks away in real time (the clip
// "notification"), also while the game is stopped.
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace game {

struct PopupCard {
  /// The card, hidden; the popup's behaviour shows it.
  platform::GameObject* card = nullptr;
  /// The heading along the card's top, "Header".
  platform::Text* heading = nullptr;
};

// A canvas for popups, above the interface's and below the video panel's.
platform::Transform* PopupLayer(const std::string& name);

// The card `name` at `place` on `layer`, shown for `stay` seconds each time
// its clip plays.
PopupCard BuildPopupCard(const std::string& name, platform::Transform& layer,
                         const platform::UiPlace& place, float stay);

// A label no press stops at: what lies under it takes the press.
platform::Text* PassiveLabel(const std::string& name, platform::Transform* parent,
                             const platform::UiPlace& place, int size,
                             platform::TextAnchor align = platform::TextAnchor::MiddleCenter,
                             platform::Color colour = platform::Color::black());

}  // namespace game
