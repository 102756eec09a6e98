#pragma once
// What the level scenes share besides the play-scene kit: the coin balance,
// the picture buttons and the game-over screen.
#include <string>

#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace game::LevelParts {

// The balance in the top corner, with its coin.
void CoinBalance(platform::Transform& canvas);

// A round picture button of the tool bar's kind, showing `icon`. With a
// caption, a small label "Text" under it carries the words the picture alone
// would not say (the catalogue's text goes there, as on a text button); it
// dims with the button while the button cannot be used.
struct PictureButtonParts {
  platform::Button* button = nullptr;
  // None without a caption.
  platform::Text* caption = nullptr;
};
PictureButtonParts PictureButton(const std::string& name, platform::Transform* parent,
                                 const platform::UiPlace& place, const std::string& icon,
                                 bool caption = false);

// `part` (a caption, a mark on the button) takes the button's tint: dim while
// the button cannot be used, whole again once it can.
void DimsWith(platform::Button& button, platform::Graphic& part);

// The game-over screen "GameOver" (its title, the coins of the run, the
// restart button "Reload"), hidden until a run ends, and the controller
// that shows it.
struct GameOverParts {
  platform::GameObject* panel = nullptr;
  platform::Button* reload = nullptr;
};
GameOverParts GameOverScreen(platform::Transform& canvas);

}  // namespace game::LevelParts
