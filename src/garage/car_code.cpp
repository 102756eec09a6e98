#include "garage/car_code.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "garage/car_name.h"
#include "platform/core/packing.h"
#include "stroke/ribbon.h"

namespace game {

using nlohmann::json;
using platform::Packing;
using platform::Vector2;
using platform::Vector3;

namespace {

// The ribbon lies across the view axis, as the car pen lays it.
constexpr Vector3 kAcrossView{0.0f, 0.0f, 1.0f};
// A stroke's first point is not in its mesh: only the direction the pen
// left it in is. A point this far back along that direction stands for it.
constexpr float kStartLead = 0.5f;
// version, then the CRC-32 of the version and the packed lines.
constexpr std::size_t kHeadBytes = 5;
// Steps beyond this many grid points are no car's: they would only overflow.
constexpr long long kMaxGridValue = 1LL << 40;

constexpr const char* kWhat = "the car code";

// The float as the double of its shortest digits, so that the line shows
// those digits and reads back to the same float.
double Shortest(float value) {
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  return ec == std::errc() ? std::strtod(std::string(digits, end).c_str(), nullptr) : 0.0;
}

long long ToGrid(float value, float step) {
  return std::llround(static_cast<double>(value) / static_cast<double>(step));
}

float FromGrid(long long value, float step) {
  return static_cast<float>(static_cast<double>(value) * static_cast<double>(step));
}

using Grid = std::vector<std::pair<long long, long long>>;

// Points on a grid as steps, each from the one before, the first from 0.
json Steps(const Grid& grid) {
  json steps = json::array();
  std::pair<long long, long long> last{0, 0};
  for (const auto& point : grid) {
    steps.push_back(point.first - last.first);
    steps.push_back(point.second - last.second);
    last = point;
  }
  return steps;
}

bool Fail(std::string* why, const std::string& what) {
  if (why) *why = what;
  return false;
}

std::nullopt_t Refuse(std::string* why, const std::string& what) {
  if (why) *why = what;
  return std::nullopt;
}

// The points steps on the grid of `step` stand for, in world units.
bool PointsOf(const json& steps, float step, std::vector<Vector2>& points, std::string* why) {
  if (!steps.is_array() || steps.size() % 2 != 0) return Fail(why, "a stroke's points are odd");
  long long x = 0, y = 0;
  for (std::size_t i = 0; i < steps.size(); i += 2) {
    if (!steps[i].is_number_integer() || !steps[i + 1].is_number_integer())
      return Fail(why, "a stroke's point is not on the grid");
    const long long dx = steps[i].get<long long>(), dy = steps[i + 1].get<long long>();
    if (std::llabs(dx) > kMaxGridValue || std::llabs(dy) > kMaxGridValue)
      return Fail(why, "a stroke's point lies too far");
    x += dx, y += dy;
    if (std::llabs(x) > kMaxGridValue || std::llabs(y) > kMaxGridValue)
      return Fail(why, "a stroke's point lies too far");
    points.emplace_back(FromGrid(x, step), FromGrid(y, step));
  }
  return true;
}

// The ribbon the car pen lays through `points` at `depth`.
Ribbon::Shape Lay(const std::vector<Vector2>& points, float width, float depth) {
  Ribbon::Centers centres;
  Ribbon::Edge left, right;
  for (const Vector2& p : points) {
    const Vector3 at{p.x, p.y, depth};
    if (centres.empty())
      centres.push_front(at);
    else
      Ribbon::TryAddVertices(centres, left, right, at, 0.0f, kAcrossView, width);
  }
  return Ribbon::Build(centres, left, right);
}

bool SameOutline(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].x - b[i].x) > CarCode::kPointStep ||
        std::fabs(a[i].y - b[i].y) > CarCode::kPointStep)
      return false;
  return true;
}

// The sketch of one stroke: the pen's path through the middles of its
// vertex pairs, oldest first, led in by where it came from. An outline the
// pen's ribbon would not lay again (one thinned when the stroke was done)
// goes with it, as the body's shape.
json SketchOf(const Car& stroke) {
  const std::size_t pairs = stroke.v.size() / 2;
  // The ribbon keeps one spare pair behind the pairs it laid.
  const std::size_t laid = pairs > 0 ? pairs - 1 : 0;
  Grid grid;
  auto add = [&grid](float x, float y) {
    const std::pair<long long, long long> p{ToGrid(x, CarCode::kPointStep),
                                            ToGrid(y, CarCode::kPointStep)};
    if (grid.empty() || grid.back() != p) grid.push_back(p);
  };
  float width = 0.0f;
  if (laid > 0) {
    const Vector3& left = stroke.v[2 * (laid - 1)];
    const Vector3& right = stroke.v[2 * (laid - 1) + 1];
    const Vector3 middle = (left + right) * 0.5f;
    const Vector3 across = (right - left).normalized();
    // Across = view axis x direction of travel, so travel is across turned back.
    const Vector3 travel{across.y, -across.x, 0.0f};
    add(middle.x - travel.x * kStartLead, middle.y - travel.y * kStartLead);
    width = (stroke.v[1] - stroke.v[0]).magnitude();
  }
  // A stroke the pen never moved has no pair: one point stands for it.
  if (laid == 0) add(0.0f, 0.0f);
  for (std::size_t j = laid; j-- > 0;) {
    const Vector3 middle = (stroke.v[2 * j] + stroke.v[2 * j + 1]) * 0.5f;
    add(middle.x, middle.y);
  }
  const long long widthSteps = ToGrid(width, CarCode::kWidthStep);
  const float depth = stroke.v.empty() ? 0.0f : stroke.v[0].z;
  json sketch = {{"p", Steps(grid)},
                 {"w", widthSteps},
                 {"c", {stroke.clr.r, stroke.clr.g, stroke.clr.b, stroke.clr.a}},
                 {"z", Shortest(stroke.z)},
                 {"d", Shortest(depth)}};
  std::vector<Vector2> points;
  PointsOf(sketch["p"], CarCode::kPointStep, points, nullptr);
  if (!SameOutline(Lay(points, FromGrid(widthSteps, CarCode::kWidthStep), depth).outline,
                   stroke.coll)) {
    Grid outline;
    for (const Vector2& p : stroke.coll)
      outline.emplace_back(ToGrid(p.x, CarCode::kOutlineStep), ToGrid(p.y, CarCode::kOutlineStep));
    sketch["o"] = Steps(outline);
  }
  return sketch;
}

bool IsNumber(const json& j) {
  return j.is_number() && std::isfinite(j.get<double>());
}

// The stroke a sketch stands for, laid as the pen lays it.
bool StrokeOf(const json& sketch, Car& stroke, std::string* why) {
  if (!sketch.is_object() || sketch.size() < 5 || sketch.size() > 6)
    return Fail(why, "a stroke is not a sketch");
  const json& p = sketch.value("p", json());
  const json& w = sketch.value("w", json());
  const json& c = sketch.value("c", json());
  if (!p.is_array() || p.empty() || !w.is_number_integer() || !c.is_array() || c.size() != 4 ||
      !IsNumber(sketch.value("z", json())) || !IsNumber(sketch.value("d", json())) ||
      (sketch.size() == 6 && !sketch.contains("o")))
    return Fail(why, "a stroke's sketch lacks a member or holds a wrong one");
  std::uint8_t bytes[4];
  for (std::size_t i = 0; i < 4; ++i) {
    if (!c[i].is_number_integer() || c[i].get<long long>() < 0 || c[i].get<long long>() > 255)
      return Fail(why, "a stroke's colour is not four bytes");
    bytes[i] = static_cast<std::uint8_t>(c[i].get<int>());
  }
  const long long widthSteps = w.get<long long>();
  if (widthSteps < 0 || widthSteps > kMaxGridValue) return Fail(why, "a stroke's width is wrong");
  const float depth = sketch["d"].get<float>();
  std::vector<Vector2> points, outline;
  // Each point lays a vertex pair: a stroke a car file could not hold is
  // refused before it is laid.
  if (p.size() > kMaxRecordElements ||
      (sketch.contains("o") && sketch["o"].size() > 2 * kMaxRecordElements))
    return Fail(why, "a stroke holds more points than a car file may");
  if (!PointsOf(p, CarCode::kPointStep, points, why)) return false;
  if (sketch.contains("o") && !PointsOf(sketch["o"], CarCode::kOutlineStep, outline, why))
    return false;

  Ribbon::Shape shape = Lay(points, FromGrid(widthSteps, CarCode::kWidthStep), depth);
  stroke.v = std::move(shape.vertices);
  stroke.n.clear();
  stroke.tr = std::move(shape.triangles);
  stroke.coll = sketch.contains("o") ? std::move(outline) : std::move(shape.outline);
  stroke.clr = {bytes[0], bytes[1], bytes[2], bytes[3]};
  stroke.z = sketch["z"].get<float>();
  return true;
}

std::uint32_t ReadBigEndian(std::string_view bytes) {
  std::uint32_t v = 0;
  for (char b : bytes) v = (v << 8) | static_cast<unsigned char>(b);
  return v;
}

// The lines of the unpacked text, each ended by a line break.
bool SplitLines(const std::string& text, std::vector<std::string_view>& lines, std::string* why) {
  std::string_view rest(text);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return Fail(why, "its last line is cut short");
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return true;
}

bool ReadLines(const std::string& text, int designs, CarCode::Shared& car, std::string* why) {
  std::vector<std::string_view> lines;
  if (!SplitLines(text, lines, why)) return false;
  if (lines.empty()) return Fail(why, "it holds no car");
  const json head = json::parse(lines[0], nullptr, false);
  if (!head.is_object() || head.size() != 3 || !head.value("name", json()).is_string() ||
      !head.value("strokes", json()).is_number_unsigned() ||
      !head.value("wheels", json()).is_number_unsigned())
    return Fail(why, "its first line is not a car's head");
  const std::size_t strokes = head["strokes"].get<std::size_t>();
  const std::size_t wheels = head["wheels"].get<std::size_t>();
  if (strokes > static_cast<std::size_t>(kMaxCarStrokes) ||
      wheels > static_cast<std::size_t>(kMaxCarWheels))
    return Fail(why, "it holds more strokes or wheels than a car may");
  if (lines.size() != 1 + strokes + wheels)
    return Fail(why, "its head counts other lines than it holds");

  // The strokes are laid from their sketches, then read as a car file's
  // strokes are; the wheels are a car file's wheel lines already.
  CarDesign laid;
  for (std::size_t i = 0; i < strokes; ++i) {
    Car stroke;
    if (!StrokeOf(json::parse(lines[1 + i], nullptr, false), stroke, why)) return false;
    laid.strokes.push_back(std::move(stroke));
  }
  const std::vector<std::string> strokeLines = laid.StrokeLines();
  if (strokeLines.size() != strokes) return Fail(why, "a stroke holds a value no car may");
  std::vector<std::string> wheelLines(lines.begin() + 1 + static_cast<std::ptrdiff_t>(strokes),
                                      lines.end());
  if (car.design.ReadStrokeFile(CarDesign::Bytes(strokeLines), kWhat) != CarDesign::Read::Whole)
    return Fail(why, "its strokes are not a sound car");
  if (car.design.ReadWheelFile(CarDesign::Bytes(wheelLines), kWhat, designs) !=
      CarDesign::Read::Whole)
    return Fail(why, "its wheels are not a sound car");
  car.name = CarName::Clean(head["name"].get<std::string>());
  return true;
}

}  // namespace

std::string CarCode::Write(const CarDesign& design, const std::string& name) {
  const std::vector<std::string> wheels = design.WheelLines();
  std::vector<std::string> lines;
  lines.push_back(
      json{{"name", name}, {"strokes", design.strokes.size()}, {"wheels", wheels.size()}}.dump(
          -1, ' ', false, json::error_handler_t::replace));
  for (const Car& stroke : design.strokes) lines.push_back(SketchOf(stroke).dump());
  // A name is cleaned before it is kept, so it is UTF-8; replacing is only
  // a guard against a caller that did not clean it.
  lines.insert(lines.end(), wheels.begin(), wheels.end());
  return Pack(CarDesign::Bytes(lines));
}

std::string CarCode::Pack(std::string_view lines, std::uint8_t version) {
  std::string body(1, static_cast<char>(version));
  body += Packing::Deflate(lines);
  const std::uint32_t crc = Packing::Crc32(body);
  std::string bytes(1, static_cast<char>(version));
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((crc >> shift) & 0xFF);
  bytes.append(body, 1);
  return std::string(kPrefix) + Packing::ToBase64Url(bytes);
}

std::optional<CarCode::Shared> CarCode::Read(std::string_view text, int designs, std::string* why) {
  // A code pasted from a chat often comes with the spaces around it.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  text = first == std::string_view::npos ? std::string_view() : text.substr(first);
  text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
  if (text.empty()) return Refuse(why, "the clipboard is empty");
  if (text.size() > kMaxCodeChars) return Refuse(why, "it is too long");
  if (!text.starts_with(kPrefix)) return Refuse(why, "it does not begin with \"kraylo1:\"");
  const std::optional<std::string> bytes = Packing::FromBase64Url(text.substr(kPrefix.size()));
  if (!bytes) return Refuse(why, "it is not base64");
  if (bytes->size() <= kHeadBytes) return Refuse(why, "it is too short");
  const auto version = static_cast<std::uint8_t>((*bytes)[0]);
  if (version != kVersion)
    return Refuse(why, "it is of version " + std::to_string(version) + ", this game reads " +
                           std::to_string(kVersion));
  std::string body(1, static_cast<char>(version));
  body.append(*bytes, kHeadBytes);
  if (ReadBigEndian(std::string_view(*bytes).substr(1, 4)) != Packing::Crc32(body))
    return Refuse(why, "its checksum does not match");
  std::string unpackWhy;
  const std::optional<std::string> lines =
      Packing::Inflate(std::string_view(body).substr(1), kMaxUnpackedBytes, &unpackWhy);
  if (!lines) return Refuse(why, "it does not unpack: " + unpackWhy);
  Shared car;
  if (!ReadLines(*lines, designs, car, why)) return std::nullopt;
  return car;
}

}  // namespace game
