#include "workshop/depth.h"

#include <array>

#include "base/shared_values.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/ui/dropdown.h"

namespace game {

namespace {

struct Thickness {
  float width;  // both stroke bodies
  float z;      // car strokes only
};

// Thin, medium, thick. Thicker car strokes sit a step farther back, so the
// thin detail drawn over them stays in front.
constexpr std::array<Thickness, 3> kThickness{{{0.12f, 5.0f}, {0.45f, 6.0f}, {0.8f, 6.0f}}};

}  // namespace

void Depth::Start() {
  Change();
}

void Depth::Change() {
  const auto* dropdown = gameObject()->GetComponent<platform::Dropdown>();
  KRAYLO_REQUIRE(dropdown, "Depth: no drop-down on " + gameObject()->name + "; width kept");
  i = dropdown->value();
  // A value the table does not know leaves the strokes as they are.
  if (i < 0 || i >= static_cast<int>(kThickness.size())) return;
  const Thickness& t = kThickness[static_cast<std::size_t>(i)];
  TrailShared::width = t.width;
  TrailShared::z = t.z;
  TrailTileShared::width = t.width;
}

}  // namespace game
