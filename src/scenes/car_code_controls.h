#pragma once
// The garage window's car codes: "Paste" on the window, "Share" on each of
// its entries, and the line that says how they went.
#include "garage/save.h"
#include "platform/core/transform.h"
#include "platform/math/vector.h"

namespace game {

// `window` is the garage window and `panel` the size of its panel; `save`
// has its entry template already, which gains the entry's "Share".
void CarCodeControls(platform::Transform& window, Save& save, platform::Vector2 panel);

}  // namespace game
