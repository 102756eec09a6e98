#pragma once
// The economy's part of every play scene: the coin balance with its
// count-up, the missions window (the ten missions and the free-coins video),
// the daily-reward window, the popup of a passed mission, and the buttons
// that open the windows while building.
#include "platform/core/transform.h"
#include "platform/math/vector.h"

namespace game {

// `canvas` is the interface root; `building` the part shown while building.
void EconomyWindows(platform::Transform& canvas, platform::Transform& building);

// "Coins:" and the coins won, on a panel that shows at the end of a run.
void WonCoins(platform::Transform& panel, platform::Vector2 at);

}  // namespace game
