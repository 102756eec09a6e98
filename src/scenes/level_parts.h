#pragma once
// What the level scenes share besides the play-scene kit: the coin, bomb and
// saw templates, the coin balance, and the game-over screen.
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace game::LevelParts {

// A coin lying on the map: the car's wheels or a drawn road collect it.
platform::Template Coin();
// A bomb: whatever of the car touches it is blown away.
platform::Template Bomb();
// A saw, turning while it is seen.
platform::Template Saw();

// The balance in the top corner, with its coin.
void CoinBalance(platform::Transform& canvas);

// The game-over screen "GameOver" (its title, the coins of the run, the
// restart button "Reload"), hidden until a run ends, and the controller
// that shows it.
void GameOverScreen(platform::Transform& canvas);

}  // namespace game::LevelParts
