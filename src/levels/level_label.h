#pragma once
// What the two level labels share: "Lv." and the level on the label, and
// the rating prompt raised once, the first time a label shows level 10 or
// higher. Each label keeps its own stored counter of that prompt.
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// The label's first frame: `level` below 1 is shown as 1; `i` is the
// label's copy of its stored counter `rateKey`.
void ShowLevelLabel(platform::Behaviour& label, int& level, int& i,
                    const platform::Ref<platform::GameObject>& rating, std::string_view rateKey);

}  // namespace game
