#pragma once
// The things a car meets on a map, as templates both level scenes and the
// endless pieces lay out: a coin to collect, a bomb and a saw.
#include "platform/core/scene.h"

namespace game::Hazards {

// A coin lying on the map: the car's wheels or a drawn road collect it.
platform::Template Coin();
// A bomb: whatever of the car touches it is blown away.
platform::Template Bomb();
// A saw, turning while it is seen.
platform::Template Saw();

}  // namespace game::Hazards
