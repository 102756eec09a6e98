/*
 * Holds the fixed tables of worlds and ground looks and answers lookups by name from them. Each
 * table is a function-local static, built on first use and never changed, so the pointers handed
 * out stay valid while the program runs. A world lists its looks by name only, and Look turns such
 * a name into its entry. Pictures are drawn on first request and then shared.
 */
#include "levels/worlds.h"

#include <map>

namespace game {

using platform::Color;
using WorldPictures::Grain;
using WorldPictures::Scenery;

namespace {

// Maps channels of 0..255 to 0..1 with full opacity, so 120 becomes about 0.47; nothing is
// clamped.
Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
          static_cast<float>(b) / 255.0f, 1.0f};
}

// Ice is what makes the snow's levels slide: a tyre barely holds on it.
constexpr float kIceFriction = 0.03f;

// Entries that stop after the grain take the struct's defaults, friction 0.4 and no water. The
// water entry spells out 0.4 only to reach the flag behind it.
const std::vector<GroundLook>& Looks() {
  // The first four keep the colours the levels have always had.
  static const std::vector<GroundLook> looks = {
      {"", Color(0.3f, 0.32f, 0.36f), Grain::kPlain},
      {"grass", Color(0.36f, 0.55f, 0.25f), Grain::kStripes},
      {"rock", Color(0.45f, 0.42f, 0.4f), Grain::kSpeckle},
      {"wood", Color(0.6f, 0.42f, 0.24f), Grain::kStripes},
      {"ice", Color(0.7f, 0.86f, 0.95f), Grain::kPlain, kIceFriction},
      {"dirt", Rgb(120, 84, 52), Grain::kSpeckle},
      {"sand", Rgb(218, 170, 96), Grain::kDots},
      {"sandstone", Rgb(196, 128, 76), Grain::kStripes},
      {"snow", Rgb(236, 242, 248), Grain::kDots},
      {"stone", Rgb(92, 88, 100), Grain::kSpeckle},
      {"crystal", Rgb(150, 110, 210), Grain::kStripes},
      {"water", Rgb(60, 140, 210), Grain::kPlain, 0.4f, true},
  };
  return looks;
}

}  // namespace

const std::vector<World>& Worlds::All() {
  static const std::vector<World> worlds = {
      {"meadow",
       "MEADOW",
       Scenery::kHills,
       {Rgb(120, 190, 240), Rgb(214, 236, 250), Rgb(150, 196, 140), Rgb(110, 170, 100),
        Rgb(255, 255, 255)},
       {"grass", "dirt", "rock", "wood"}},
      {"desert",
       "DESERT",
       Scenery::kDunes,
       {Rgb(240, 170, 90), Rgb(252, 226, 170), Rgb(246, 214, 164), Rgb(238, 196, 138),
        Rgb(255, 244, 200)},
       {"sand", "sandstone", "rock", "wood"}},
      {"snow",
       "SNOW",
       Scenery::kPeaks,
       {Rgb(150, 180, 220), Rgb(226, 236, 246), Rgb(140, 156, 186), Rgb(168, 188, 216),
        Rgb(248, 250, 255)},
       {"snow", "ice", "rock"}},
      {"cave",
       "CAVE",
       Scenery::kVault,
       {Rgb(28, 26, 40), Rgb(56, 50, 70), Rgb(44, 40, 56), Rgb(70, 62, 84), Rgb(190, 170, 255)},
       {"stone", "crystal", "wood"}},
  };
  return worlds;
}

const World* Worlds::Named(std::string_view name) {
  const int i = IndexOf(name);
  // The -1 has to be caught before the cast, which would turn it into a huge index. "snow" gives
  // 2, the third world.
  return i < 0 ? nullptr : &All()[static_cast<std::size_t>(i)];
}

int Worlds::IndexOf(std::string_view name) {
  const std::vector<World>& all = All();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return static_cast<int>(i);
  return -1;
}

const GroundLook* Worlds::Look(std::string_view name) {
  for (const GroundLook& look : Looks())
    if (look.name == name) return &look;
  return nullptr;
}

std::vector<std::string> Worlds::LookNames() {
  std::vector<std::string> names;
  for (const GroundLook& look : Looks())
    if (!look.name.empty()) names.push_back(look.name);
  return names;
}

std::shared_ptr<platform::Texture2D> Worlds::Backdrop(const World& world) {
  static std::map<std::string, std::shared_ptr<platform::Texture2D>> drawn;
  // A first request inserts an empty pointer, and the reference lets the next line fill it in
  // place. The name alone is the key.
  auto& tex = drawn[world.name];
  if (!tex) tex = WorldPictures::Backdrop(world.scenery, world.colours);
  return tex;
}

std::shared_ptr<platform::Texture2D> Worlds::Grain(const GroundLook& look) {
  // The marks are a little darker than the ground they lie on, whatever its colour.
  static std::map<WorldPictures::Grain, std::shared_ptr<platform::Texture2D>> drawn;
  // Keyed by grain, not by look: grass, wood, sandstone and crystal share one striped picture.
  auto& tex = drawn[look.grain];
  if (!tex) tex = WorldPictures::GrainOf(look.grain, Color(0.88f, 0.88f, 0.88f));
  return tex;
}

}  // namespace game
