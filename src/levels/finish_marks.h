#pragma once
// What shows a player where a level ends, in both level scenes: the
// chequered flag standing at the finish, and the arrow at the top of the
// screen that turns towards it from wherever the view is.
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/vector.h"
#include "platform/ui/ui_factory.h"

namespace game::FinishMarks {

// The flag's height when nothing above the finish keeps it lower.
inline constexpr float kFlagHeight = 2.56f;

// The flag "Flag" under `finish`, `height` world units tall, the foot of its
// pole on `base` (relative to the finish).
platform::GameObject* Flag(platform::Transform& finish, platform::Vector2 base, float height);

// The arrow "Arrow" at `place` on the canvas, turning from `pivot` (the
// view) to `finish`; with no finish handed, it finds the level's own.
platform::GameObject* Arrow(platform::Transform& canvas, const platform::UiPlace& place,
                            platform::Transform* pivot, platform::Transform* finish = nullptr);

}  // namespace game::FinishMarks
