/*
 * Blends colours and converts them between float and byte channels.
 */
#include "platform/math/color.h"

#include "platform/math/mathf.h"

namespace platform {

Color::Color(const Color32& c)
    : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color Color::Lerp(const Color& a, const Color& b, float t) {
  // Values of t outside 0..1 give an end colour, never one beyond it.
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace {
std::uint8_t ToByte(float v) {
  // Clamping comes first so the cast cannot wrap: 1.2 gives 255, not 50.
  return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

}  // namespace platform
