/*
 * Turns the JSON text of a designed level into a LevelFile, or into a reason for refusing it.
 * LoadAll picks the numbered files of a folder and hands each to Load, which reads the bytes and
 * passes them to Parse, which has Read walk the document field by field. The small readers throw a
 * Refusal at the first bad value; Parse catches it, Load puts the file's name before the reason,
 * and LoadAll logs it and goes on to the next file. A half-filled level is dropped by the throw,
 * so callers get a complete one or none.
 */
#include "levels/level_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "levels/worlds.h"
#include "platform/core/debug.h"
#include "platform/math/polygon_fill.h"

namespace game {

using nlohmann::json;
using platform::Vector2;

namespace {

// A level file is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 4u * 1024u * 1024u;

// The reason a value was refused, with the path of its field.
struct Refusal {
  std::string why;
};

// Since this never returns, the readers can use a value right after its check. The path is built
// up on the way down, giving reasons such as "hazards[2].at[0]: not a number".
[[noreturn]] void Refuse(const std::string& field, const std::string& what) {
  throw Refusal{field + ": " + what};
}

// The result refers into the parsed document and lives as long as that does. Fields of the root
// pass an empty path, so their names get no leading dot.
const json& Need(const json& object, const std::string& key, const std::string& field) {
  const auto it = object.find(key);
  if (it == object.end()) Refuse(field.empty() ? key : field + "." + key, "missing");
  return *it;
}

std::string At(const std::string& field, std::size_t i) {
  return field + "[" + std::to_string(i) + "]";
}

// The range is tested on the double, before narrowing: a value too large for a float is refused
// here and never reaches the cast.
float Number(const json& v, const std::string& field) {
  if (!v.is_number()) Refuse(field, "not a number");
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > LevelFile::kMaxCoordinate) Refuse(field, "out of range");
  return static_cast<float>(d);
}

Vector2 Point(const json& v, const std::string& field) {
  if (!v.is_array() || v.size() != 2) Refuse(field, "not a point [x, y]");
  return {Number(v[0], field + "[0]"), Number(v[1], field + "[1]")};
}

// The count is checked before the entries are read, so an oversized list is refused without
// building anything from it.
const json& List(const json& v, const std::string& field, std::size_t most) {
  if (!v.is_array()) Refuse(field, "not a list");
  if (v.size() > most) Refuse(field, "more than " + std::to_string(most) + " entries");
  return v;
}

std::vector<Vector2> Points(const json& v, const std::string& field) {
  std::vector<Vector2> out;
  const json& list = List(v, field, LevelFile::kMaxPoints);
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(Point(list[i], At(field, i)));
  return out;
}

// Optional list fields: absent means none.
const json& Optional(const json& object, const std::string& key) {
  // Static, because a reference to it is returned. Only a missing key counts as absent: a key
  // written as null comes back as null, and the list check then refuses it.
  static const json kNone = json::array();
  const auto it = object.find(key);
  return it == object.end() ? kNone : *it;
}

LevelFile::Zone ZoneOf(const json& v, const std::string& field) {
  if (!v.is_object()) Refuse(field, "not a zone {\"at\", \"size\"}");
  LevelFile::Zone z{Point(Need(v, "at", field), field + ".at"),
                    Point(Need(v, "size", field), field + ".size")};
  // Tested after the narrowing to float, so a width of 1e-60, which has become 0, is refused too.
  if (!(z.size.x > 0.0f && z.size.y > 0.0f)) Refuse(field + ".size", "not above zero");
  return z;
}

// The shoelace sum, with j one point behind i and starting at the last point, which closes the
// outline. The sign tells the winding: the square (0,0), (1,0), (1,1), (0,1) gives +2 for its area
// of 1, and the same points in reverse give -2.
float TwiceArea(const std::vector<Vector2>& p) {
  float a = 0.0f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a;
}

LevelFile::Shape ShapeOf(const json& v, const std::string& field) {
  if (!v.is_object()) Refuse(field, "not a shape");
  LevelFile::Shape s;
  const json& kind = Need(v, "kind", field);
  if (kind == "edge")
    s.kind = LevelFile::Shape::Kind::kEdge;
  else if (kind == "polygon")
    s.kind = LevelFile::Shape::Kind::kPolygon;
  else
    Refuse(field + ".kind", "neither \"edge\" nor \"polygon\"");
  s.points = Points(Need(v, "points", field), field + ".points");
  if (s.kind == LevelFile::Shape::Kind::kEdge && s.points.size() < 2)
    Refuse(field + ".points", "an edge needs two points or more");
  // The counts come first: the area and crossing tests then work on at least three points and at
  // most kMaxPolygonPoints.
  if (s.kind == LevelFile::Shape::Kind::kPolygon) {
    if (s.points.size() < 3) Refuse(field + ".points", "a polygon needs three points or more");
    if (s.points.size() > LevelFile::kMaxPolygonPoints)
      Refuse(field + ".points",
             "a polygon of more than " + std::to_string(LevelFile::kMaxPolygonPoints) + " points");
    // The absolute value accepts either winding. Three points on one line sum to about 0 and are
    // refused; the limit is on twice the area, so it stands for 0.00005 square units.
    if (std::fabs(TwiceArea(s.points)) < 1e-4f) Refuse(field + ".points", "a polygon with no area");
    if (platform::PolygonFill::CrossesItself(s.points))
      Refuse(field + ".points", "a polygon that crosses itself");
  }
  // A shape without a look keeps the plain default, but one that is written out must be a name
  // Worlds knows.
  if (const auto look = v.find("look"); look != v.end()) {
    if (!look->is_string()) Refuse(field + ".look", "not a name");
    s.look = look->get<std::string>();
    if (s.look.empty() || !Worlds::Look(s.look)) Refuse(field + ".look", "not a ground look");
  }
  return s;
}

std::vector<Vector2> Road(const json& v, const std::string& field) {
  std::vector<Vector2> road = Points(v, field);
  if (road.size() < 2) Refuse(field, "a road needs two points or more");
  return road;
}

// The hint is one road, a list of points, or several, a list of such lists;
// the first entry tells which. A level solved by a single road keeps the
// plain shape it has always had.
std::vector<std::vector<Vector2>> Roads(const json& v, const std::string& field) {
  std::vector<std::vector<Vector2>> roads;
  if (!v.is_array()) Refuse(field, "not a road [[x, y], ...] nor a list of roads");
  if (v.empty()) return roads;
  const json& first = v.front();
  // In [[0,0],[5,1]] the first entry starts with a number, so the whole list is one road; in
  // [[[0,0],[5,1]]] it starts with a list, so there are several. An empty first entry counts as
  // several and is then refused as hint[0], a road with too few points.
  const bool several = first.is_array() && (first.empty() || first.front().is_array());
  if (!several) {
    roads.push_back(Road(v, field));
    return roads;
  }
  const json& list = List(v, field, LevelFile::kMaxThings);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string road = At(field, i);
    // The first entry settled the form for the whole list, so a bare point among roads is refused
    // here under its own index.
    if (!list[i].is_array() || (!list[i].empty() && !list[i].front().is_array()))
      Refuse(road, "not a road [[x, y], ...]");
    roads.push_back(Road(list[i], road));
  }
  return roads;
}

std::string WorldNames() {
  std::string names;
  for (const World& w : Worlds::All()) names += (names.empty() ? "" : ", ") + w.name;
  return names;
}

// Fields are read in a fixed order and the first fault ends the reading, so a file with several
// faults reports one at a time. The version comes first: a file of another version is refused for
// that and not for a field it lays out differently.
LevelFile Read(const json& root) {
  if (!root.is_object()) Refuse("(file)", "not an object");
  LevelFile level;
  const json& version = Need(root, "version", "");
  // Only a JSON integer passes; 1.0 is a floating value and is refused.
  if (!version.is_number_integer() || version.get<long long>() != LevelFile::kVersion)
    Refuse("version", "this game reads version " + std::to_string(LevelFile::kVersion));
  if (const auto name = root.find("name"); name != root.end()) {
    if (!name->is_string()) Refuse("name", "not a text");
    level.name = name->get<std::string>();
  }
  const json& ink = Need(root, "ink", "");
  // Compared as long long, so a number too big for an int is refused before the cast below could
  // change it.
  if (!ink.is_number_integer() || ink.get<long long>() <= 0 || ink.get<long long>() > 100000)
    Refuse("ink", "not a whole number above zero");
  level.ink = static_cast<int>(ink.get<long long>());
  level.start = Point(Need(root, "start", ""), "start");
  level.finish = ZoneOf(Need(root, "finish", ""), "finish");

  const json& ground = List(Need(root, "ground", ""), "ground", LevelFile::kMaxThings);
  if (ground.empty()) Refuse("ground", "no ground to drive on");
  for (std::size_t i = 0; i < ground.size(); ++i)
    level.ground.push_back(ShapeOf(ground[i], At("ground", i)));

  const json& restart = List(Optional(root, "restart"), "restart", LevelFile::kMaxThings);
  for (std::size_t i = 0; i < restart.size(); ++i)
    level.restart.push_back(ZoneOf(restart[i], At("restart", i)));
  const json& coins = List(Optional(root, "coins"), "coins", LevelFile::kMaxThings);
  for (std::size_t i = 0; i < coins.size(); ++i)
    level.coins.push_back(Point(coins[i], At("coins", i)));

  const json& hazards = List(Optional(root, "hazards"), "hazards", LevelFile::kMaxThings);
  for (std::size_t i = 0; i < hazards.size(); ++i) {
    const std::string field = At("hazards", i);
    if (!hazards[i].is_object()) Refuse(field, "not a hazard");
    LevelFile::Hazard h;
    const json& kind = Need(hazards[i], "kind", field);
    if (kind == "bomb")
      h.kind = LevelFile::Hazard::Kind::kBomb;
    else if (kind == "saw")
      h.kind = LevelFile::Hazard::Kind::kSaw;
    else
      Refuse(field + ".kind", "neither \"bomb\" nor \"saw\"");
    h.at = Point(Need(hazards[i], "at", field), field + ".at");
    level.hazards.push_back(h);
  }

  const json& movers = List(Optional(root, "movers"), "movers", LevelFile::kMaxThings);
  for (std::size_t i = 0; i < movers.size(); ++i) {
    const std::string field = At("movers", i);
    if (!movers[i].is_object()) Refuse(field, "not a moving obstacle");
    LevelFile::Mover m;
    // The same reader as for the ground, so a mover may be an edge or a polygon under the same
    // limits, with paths such as "movers[0].shape.points[2]".
    m.shape = ShapeOf(Need(movers[i], "shape", field), field + ".shape");
    m.travel = Point(Need(movers[i], "travel", field), field + ".travel");
    m.period = Number(Need(movers[i], "period", field), field + ".period");
    if (!(m.period > 0.0f)) Refuse(field + ".period", "not above zero");
    level.movers.push_back(std::move(m));
  }

  level.hint = Roads(Optional(root, "hint"), "hint");

  // Read after the ground, whose looks the other branch rewrites. A file that names its world,
  // even the first one, keeps its ice as ice; the shapes of movers keep their look in either case.
  if (const auto world = root.find("world"); world != root.end()) {
    if (!world->is_string() || !Worlds::Named(world->get<std::string>()))
      Refuse("world", "not one of the worlds (" + WorldNames() + ")");
    level.world = world->get<std::string>();
  } else {
    // Files from before the worlds drew their water as ice: that is what it meant there.
    for (LevelFile::Shape& shape : level.ground)
      if (shape.look == "ice") shape.look = "water";
  }
  return level;
}

}  // namespace

// The last argument makes bad JSON come back as a discarded value instead of an exception. Only a
// Refusal is caught below: a type error of the JSON library would pass through to the caller,
// which is why the readers test a value's type before they get it.
std::optional<LevelFile> LevelFile::Parse(std::string_view text, std::string* why) {
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    if (why) *why = "(file): not JSON";
    return std::nullopt;
  }
  try {
    return Read(root);
  } catch (const Refusal& r) {
    if (why) *why = r.why;
    return std::nullopt;
  }
}

std::optional<LevelFile> LevelFile::Load(const std::filesystem::path& path, std::string* why) {
  auto refuse = [&](const std::string& reason) -> std::optional<LevelFile> {
    if (why) *why = path.filename().string() + ": " + reason;
    return std::nullopt;
  };
  // With an error code these calls report failure without throwing, so one bad path cannot end the
  // loading of a whole folder.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return refuse("not a file");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxFileBytes) return refuse("too large for a level");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // A failed open sets the fail bit without the end-of-file bit and is refused here. An empty file
  // passes on as empty text, which Parse refuses as not JSON.
  if (!in && !in.eof()) return refuse("cannot be read");
  std::string reason;
  // Parse fills a local reason so that the file's name can be put before it, as in "07.json:
  // finish.size: not above zero".
  std::optional<LevelFile> level = Parse(bytes.str(), &reason);
  if (!level) return refuse(reason);
  return level;
}

// The result is keyed by level number and may have gaps: if 02.json is refused, levels 1 and 3
// keep their numbers. A folder that cannot be opened is logged and gives an empty map.
std::map<int, LevelFile> LevelFile::LoadAll(const std::filesystem::path& folder) {
  // By name first, so that of two files naming one number the same one is
  // kept whatever order the folder lists them in.
  std::map<std::string, std::filesystem::path> named;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string stem = entry.path().stem().string();
    // Files whose names are not all digits, such as notes.json, are passed over without a log
    // line. The unsigned char matters: isdigit is undefined for negative values, which a plain
    // char may hold.
    if (entry.path().extension() == ".json" && !stem.empty() &&
        std::all_of(stem.begin(), stem.end(), [](unsigned char c) { return std::isdigit(c); }))
      named.emplace(entry.path().filename().string(), entry.path());
  }
  if (ec) platform::Debug::LogError("Levels: cannot read " + folder.string() + ": " + ec.message());
  std::map<int, std::string> taken;
  std::map<int, LevelFile> levels;
  for (const auto& [name, path] : named) {
    const std::string stem = path.stem().string();
    int number = 0;
    // A run of digits too long for an int sets the error, so it is refused like 0 or 1000 and does
    // not wrap to some other level.
    const auto [end, err] = std::from_chars(stem.data(), stem.data() + stem.size(), number);
    if (err != std::errc() || end != stem.data() + stem.size() || number < 1 ||
        number > kMaxNumber) {
      platform::Debug::LogError("Levels: " + name + ": not a level number from 1 to " +
                                std::to_string(kMaxNumber) + "; the file is left out");
      continue;
    }
    if (const auto first = taken.find(number); first != taken.end()) {
      platform::Debug::LogError("Levels: " + name + ": level " + std::to_string(number) + " is " +
                                first->second + " already; the file is refused");
      continue;
    }
    // The number is taken before the file is loaded. If 01.json turns out to be damaged, 1.json is
    // still refused and level 1 stays out, so a fault in one file never silently brings in
    // another.
    taken.emplace(number, name);
    std::string why;
    if (std::optional<LevelFile> level = Load(path, &why))
      levels.emplace(number, std::move(*level));
    else
      platform::Debug::LogError("Levels: " + why + "; the level is left out");
  }
  return levels;
}

}  // namespace game
