#pragma once
// The pictures the worlds are dressed in, drawn by code once each: a wide
// backdrop that repeats from side to side (sky, then the world's scenery
// along its lower part) and the small repeating grain a ground look wears.
#include <memory>

#include "platform/math/color.h"
#include "platform/render/texture2d.h"

namespace game::WorldPictures {

// What stands behind a world's levels.
enum class Scenery { kHills, kDunes, kPeaks, kVault };

struct BackdropColours {
  platform::Color skyTop, skyBottom;
  // The far and the near layer of the scenery, and its small lights (a sun,
  // snow caps, the glints in a cave's rock).
  platform::Color far, near, accent;
};

// How the body of a ground look is marked.
enum class Grain { kPlain, kStripes, kDots, kSpeckle };

// Twice as wide as high; seamless across its sides, not up and down.
std::shared_ptr<platform::Texture2D> Backdrop(Scenery scenery, const BackdropColours& colours);
// A square that repeats both ways: the marks a shade off `colour`, on white,
// so the ground's own colour tints it.
std::shared_ptr<platform::Texture2D> GrainOf(Grain grain, platform::Color colour);

}  // namespace game::WorldPictures
