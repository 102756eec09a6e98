#pragma once
// A designed level's template, built from its file: the root tagged "level"
// with the child "StartPositon", the ground and obstacles the car drives on
// (on the ground layer, which the pens keep clear of), the finish and
// restart zones as triggers, the flag standing at the finish, how far the
// level reaches (past it a car has fallen), the dotted hint roads, and the
// places of the level's coins, hazards and moving obstacles. What lives on those places
// (the finish behaviour, a coin, a bomb...) comes from the scene through
// `Parts`, so the level's look and its rules stay apart.
#include <functional>

#include "levels/level_file.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace game {

class LevelTemplates {
 public:
  struct Parts {
    /// Dresses the finish zone (a trigger box named "Finish").
    std::function<void(platform::GameObject&)> finish{};
    /// Dresses a restart zone (a trigger box named "Restart").
    std::function<void(platform::GameObject&)> restart{};
    /// Placed at each coin, hazard and moving obstacle.
    platform::Template coin{}, bomb{}, saw{};
    /// Makes a moving obstacle (already shaped and placed) move.
    std::function<void(platform::GameObject&, const LevelFile::Mover&)> mover{};
  };

  // The template of `level`, named "Level" + its 1-based number.
  static platform::Template Of(const LevelFile& level, int index, Parts parts);
  // The hint of `level`, tagged "delete" like every hint, as a template:
  // a child "Guide" for each of its roads, drawn in dashes.
  static platform::Template HintOf(const LevelFile& level, int index);
};

}  // namespace game
