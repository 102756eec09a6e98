#pragma once
// The end of a stroke, when the pointer is let go. The pen goes; a stroke
// that never got an area (fewer than two vertex pairs: a tap, or a press
// whose pen never moved far enough) goes with it, off the workshop's list
// and out of its undo log, so it is never coloured, launched or saved.
#include <cstddef>

#include "platform/core/game_object.h"

namespace game {

class StrokeEnd {
 public:
  // A ribbon needs this many vertex pairs to cover any area.
  static constexpr std::size_t kFewestPairs = 2;

  // Destroys `pen` and, if its stroke has no area, the stroke; true when the
  // stroke stays.
  static bool Finish(platform::GameObject* pen);
};

}  // namespace game
