#pragma once
// The designed levels' ghost: the recorder and driver of the level's best
// run, and the "Ghost" button beside the corner buttons that hides or shows it.
#include "levels/ghost.h"
#include "levels/level_manager.h"
#include "scenes/play_scene.h"

namespace game {

Ghost* GhostControls(const PlayScene& play, Level_manager& manager);

}  // namespace game
