#pragma once
// The wheel shop of the play scenes: the shop button beside the building
// tools, and the window it opens, with the balance, every wheel design on
// sale with its price and lock, and the extras (the background colour
// picker and the stroke colours past the first) with theirs. A colour not
// bought yet is locked on the colour panel too. The shop fills the wheel
// strip from what was bought.
#include "economy/shop.h"
#include "platform/core/transform.h"
#include "workshop/massive.h"

namespace game {

// `canvas` is the interface root, with the strip and the colour panel
// `mas.col` already built.
Shop* ShopWindow(platform::Transform& canvas, Massive& mas);

}  // namespace game
