#pragma once
// The eighteen stroke colours the colour panel offers, by number 1..18.
#include "platform/math/color.h"

namespace game {

class StrokeColors {
 public:
  static constexpr int kCount = 18;
  // The colour numbered `index`; false for any other number, which means
  // "no colour".
  static bool Get(int index, platform::Color& out);
};

}  // namespace game
