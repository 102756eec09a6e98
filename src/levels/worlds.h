#pragma once
// The worlds the designed levels are grouped in, in play order, and the
// ground looks their levels wear. A level names its world in its file; the
// world dresses it: the backdrop behind it, and the colours and grain of
// its ground. Everything here is fixed: the same table every run.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/world_pictures.h"
#include "platform/math/color.h"
#include "platform/render/texture2d.h"

namespace game {

// How a ground shape is drawn and how its surface holds a tyre.
struct GroundLook {
  /// The name a level file gives ("grass", "ice", ...); empty: the plain default.
  std::string name;
  /// The colour of its body.
  platform::Color colour;
  /// The marks on its body.
  WorldPictures::Grain grain = WorldPictures::Grain::kPlain;
  /// Its surface's friction (0 slides freely; 0.4 is the game's plain ground).
  float friction = 0.4f;
  /// Drawn as water: deeper is darker, and its surface moves.
  bool water = false;
};

struct World {
  /// The name a level file gives ("meadow", ...).
  std::string name;
  /// The name the player reads ("MEADOW", ...).
  std::string title;
  WorldPictures::Scenery scenery = WorldPictures::Scenery::kHills;
  /// The sky and the scenery's colours; the sky's also tint the world's row in the picker.
  WorldPictures::BackdropColours colours;
  /// The ground looks its levels are made of (besides water, which every world may hold).
  std::vector<std::string> looks;
};

class Worlds {
 public:
  // Every world, the first first.
  static const std::vector<World>& All();
  // The world named `name` in a level file, or none.
  static const World* Named(std::string_view name);
  // Where `name` stands in All(), or -1.
  static int IndexOf(std::string_view name);
  // The look named `name` ("" is the plain default), or none.
  static const GroundLook* Look(std::string_view name);
  // Every look's name, the default's ("") excepted.
  static std::vector<std::string> LookNames();

  // The world's backdrop picture, drawn once and kept.
  static std::shared_ptr<platform::Texture2D> Backdrop(const World& world);
  // The grain picture of a look, drawn once and kept.
  static std::shared_ptr<platform::Texture2D> Grain(const GroundLook& look);
};

}  // namespace game
