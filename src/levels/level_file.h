#pragma once
// A designed level as a file of its own, assets/levels/NN.json, plain enough
// to write by hand. The reader checks everything before a level is built
// from it: a file that cannot be read, or holds a value the game cannot
// build, is refused with its name and the field at fault, so a level is
// either whole or left out. The format is described in the README.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bounds.h"
#include "platform/math/vector.h"

namespace game {

struct LevelFile {
  static constexpr int kVersion = 1;
  // Bounds a hand-made level keeps well inside; a file past them is damaged.
  static constexpr std::size_t kMaxPoints = 4096;
  static constexpr std::size_t kMaxPolygonPoints = 256;
  static constexpr std::size_t kMaxThings = 512;
  static constexpr float kMaxCoordinate = kMaxWorldCoordinate;
  // Level numbers run from 1 ("01.json") to this; the stored level and its
  // stars are keyed by the number, so it also bounds the level list.
  static constexpr int kMaxNumber = 999;
  static constexpr const char* kFirstWorld = "meadow";

  // A rectangle by its middle and its size, in world units.
  struct Zone {
    /// Middle of the zone, world units.
    platform::Vector2 at;
    /// Width and height, world units, both above zero.
    platform::Vector2 size;
  };

  // Ground and obstacles: an open line the car drives on (an edge), or a
  // closed solid shape (a polygon, points in order, at least three, with area).
  struct Shape {
    enum class Kind { kEdge, kPolygon };
    Kind kind = Kind::kEdge;
    std::vector<platform::Vector2> points;
    /// Which of the game's ground looks it wears ("grass", "ice", "water", ...; the
    /// names Worlds::LookNames gives); empty: the plain default.
    std::string look;
  };

  struct Hazard {
    enum class Kind { kBomb, kSaw };
    Kind kind = Kind::kBomb;
    platform::Vector2 at;
  };

  // An obstacle that slides back and forth between its place and `travel` away.
  struct Mover {
    Shape shape;
    /// How far it slides, world units.
    platform::Vector2 travel;
    /// Seconds for one way there and back, above zero.
    float period = 1.0f;
  };

  /// The format's version; this reader knows kVersion.
  int version = kVersion;
  /// A short name, for the log and for whoever edits the file.
  std::string name;
  /// The world the level belongs to, which dresses it ("meadow", "desert",
  /// "snow", "cave"); a file that names none belongs to the first, and its
  /// ground of look "ice" is water (as files from before the worlds meant it).
  std::string world = kFirstWorld;
  /// The ink budget: world units of road the player may draw, above zero.
  int ink = 0;
  /// Where the car starts ("StartPositon" of the level).
  platform::Vector2 start;
  Zone finish;
  std::vector<Zone> restart;
  std::vector<Shape> ground;
  std::vector<platform::Vector2> coins;
  std::vector<Hazard> hazards;
  std::vector<Mover> movers;
  /// The roads that reach the finish, each shown as a dotted guide of its
  /// own as the level's hint: a road of two points or more apiece.
  std::vector<std::vector<platform::Vector2>> hint;

  // The level in `text`, or none with the reason in `why` (the field at fault).
  static std::optional<LevelFile> Parse(std::string_view text, std::string* why = nullptr);
  // The level in the file at `path`; a refusal names the file.
  static std::optional<LevelFile> Load(const std::filesystem::path& path,
                                       std::string* why = nullptr);
  // Every level file NN.json of `folder` by its number NN, whatever else
  // failed to load: 07.json is level 7. A file that cannot be read is left
  // out with a log line naming it and the field; so is a number out of range
  // and a second file naming the same number (1.json beside 01.json): the
  // first by name in byte order is kept (01.json before 1.json).
  static std::map<int, LevelFile> LoadAll(const std::filesystem::path& folder);
};

}  // namespace game
