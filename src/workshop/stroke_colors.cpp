/*
 * Keeps a fixed table of colours as 0 to 255 channels and converts one to an opaque platform
 * colour on request. Callers count from 1 while the table counts from 0, and Get bridges the two.
 */
#include "workshop/stroke_colors.h"

#include <array>

namespace game {

namespace {

struct Rgb {
  int r, g, b;
};
// The order is the numbering, so moving a row changes which colour a number gives. The size is
// fixed by kCount: too many rows fail to compile, while missing ones would become black.
constexpr std::array<Rgb, StrokeColors::kCount> kStrokeColors{{{48, 47, 65},
                                                               {0, 19, 127},
                                                               {124, 10, 0},
                                                               {91, 127, 0},
                                                               {255, 216, 0},
                                                               {127, 0, 55},
                                                               {0, 0, 0},
                                                               {255, 255, 255},
                                                               {255, 127, 127},
                                                               {166, 88, 154},
                                                               {26, 149, 124},
                                                               {213, 163, 0},
                                                               {128, 72, 192},
                                                               {245, 255, 151},
                                                               {132, 193, 97},
                                                               {202, 202, 202},
                                                               {157, 170, 255},
                                                               {199, 163, 192}}};

}  // namespace

bool StrokeColors::Get(int index, platform::Color& out) {
  // A refused number leaves out untouched.
  if (index < 1 || index > kCount) return false;
  const Rgb& e = kStrokeColors[static_cast<std::size_t>(index - 1)];
  // Number 5 reads slot 4, {255, 216, 0}, and gives about (1.0, 0.847, 0.0).
  out = platform::Color(static_cast<float>(e.r) / 255.0f, static_cast<float>(e.g) / 255.0f,
                        static_cast<float>(e.b) / 255.0f, 1.0f);
  return true;
}

}  // namespace game
