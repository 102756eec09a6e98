#pragma once
// Scene 3, the designed levels: the workshop on a level read from its file,
// with the ink gauge and its stars, the level label, the coin balance, the
// finish panel, the video buttons, the end-of-levels notice and the
// game-over screen of the fall check.
namespace game {

void BuildDesignedLevelsScene();

}  // namespace game
