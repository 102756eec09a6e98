#pragma once
// The keyboard of a play scene: the keys that drive the car and press the
// tool bar's and the corner's buttons, and what the back key means here (a
// window on top closes first, then the pause menu opens and closes).
#include "scenes/play_scene.h"

namespace game {

void PlayKeys(const PlayScene& scene);

}  // namespace game
