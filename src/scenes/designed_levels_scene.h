#pragma once
// Scene 3, the designed levels: the workshop on a level read from its file,
// with the ink gauge and its stars, the level label, the coin balance, the
// finish panel, the video buttons, the end-of-levels notice and the
// game-over screen of the fall check.
#include "scenes/play_scene.h"

namespace game {

void BuildDesignedLevelsScene();
// The same scene on another kit (one that renames or moves its controls):
// the scene takes every control it needs from what the kit hands over.
void BuildDesignedLevelsSceneOn(const PlayKit& kit);

}  // namespace game
