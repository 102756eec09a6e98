#pragma once
// The rating window "Rating": the prompt, five stars to press ("1" to "5")
// and, after a rating, the thanks. It waits hidden until a level label
// shows it, and takes itself away once the player has rated.
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace game {

// Built hidden on `canvas`; the window itself.
platform::GameObject* RatingWindow(platform::Transform& canvas);

}  // namespace game
