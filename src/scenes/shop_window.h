#pragma once
// The wheel shop of the play scenes: the shop button beside the building
// tools, and the window it opens, with the balance, every wheel design on
// sale with its price and lock, and the extras (the background colour
// picker and the stroke colours past the first) with theirs. A colour not
// bought yet is locked on the colour panel too. The shop fills the wheel
// strip from what was bought.
#include <vector>

#include "economy/shop.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "workshop/massive.h"
#include "workshop/snap_scrolling.h"

namespace game {

// `canvas` is the interface root; `strip` the wheel strip the shop fills;
// `swatches` the colour panel's swatches, colour 1 first.
Shop* ShopWindow(platform::Transform& canvas, Massive& mas, SnapScrolling& strip,
                 const std::vector<platform::GameObject*>& swatches);

}  // namespace game
