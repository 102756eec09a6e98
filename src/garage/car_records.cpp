/*
 * Turns strokes and wheels into single lines of JSON and back, and colours between floats and
 * bytes. Writing appends text piece by piece and gives up at the first number JSON cannot hold.
 * Reading parses the line without exceptions, then looks up and checks the members through one
 * Reader, which stores the reason for a refusal. Callers stop at the first check that fails, so
 * that reason is the one reported and a half-filled record is never returned.
 */
#include "garage/car_records.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "base/bounds.h"

namespace game {

using nlohmann::json;
using platform::Color;
using platform::Color32;
using platform::Vector2;
using platform::Vector3;

namespace {

// ---- writing ----

// The shortest digits that read back to the same float; a whole number keeps
// a ".0" so that the line shows it is a float.
bool AppendFloat(std::string& out, float f) {
  // JSON has no form for NaN or infinity, while to_chars would write them as words.
  if (!std::isfinite(f)) return false;
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  if (ec != std::errc()) return false;
  // to_chars sets no terminating zero, so the length comes from `end`.
  std::string_view digits(buf, static_cast<std::size_t>(end - buf));
  out += digits;
  // 3 becomes "3.0"; 0.5 and 1e+20 already show that they are floats and stay as they are.
  if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
  return true;
}

// The name goes in unescaped, so it must hold no quotes or backslashes. On false, `out` already
// holds part of the member and the caller has to drop the whole text.
bool AppendMember(std::string& out, std::string_view name, float f) {
  out += '"';
  out += name;
  out += "\":";
  return AppendFloat(out, f);
}

bool AppendVector(std::string& out, const Vector3& p) {
  out += '{';
  // Each comma expression adds the separator and then yields the result of the member after it,
  // while && stops at the first value that fails. A good vector reads {"x":1.0,"y":0.5,"z":0.0}.
  const bool ok = AppendMember(out, "x", p.x) && (out += ',', AppendMember(out, "y", p.y)) &&
                  (out += ',', AppendMember(out, "z", p.z));
  out += '}';
  return ok;
}

bool AppendVector(std::string& out, const Vector2& p) {
  out += '{';
  const bool ok = AppendMember(out, "x", p.x) && (out += ',', AppendMember(out, "y", p.y));
  out += '}';
  return ok;
}

// Integers cannot fail here; vectors can, and then the array is left open in `out`. An empty
// vector is written as [], so the member is still there for the reader, which insists on it.
template <typename T>
bool AppendArray(std::string& out, std::string_view name, const std::vector<T>& items) {
  out += '"';
  out += name;
  out += "\":[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    if constexpr (std::is_same_v<T, int>) {
      out += std::to_string(items[i]);
    } else if (!AppendVector(out, items[i])) {
      return false;
    }
  }
  out += ']';
  return true;
}

// ---- reading ----

// From here on a double rounds to infinity as a float: halfway between the
// largest float and the next power of two.
const double kFloatOverflow = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);

// Why a line was refused; the first fault found wins.
struct Reader {
  // May be null when the caller does not want the reason.
  std::string* why;
  // Gives false so that a check can record its reason and refuse in one return statement.
  bool Fail(const std::string& reason) const {
    if (why) *why = reason;
    return false;
  }

  // The pointer leads into `object` and is good only while that value lives. Null means the reason
  // is already recorded.
  const json* Member(const json& object, const char* name) const {
    auto it = object.find(name);
    if (it == object.end()) {
      Fail(std::string("no \"") + name + "\"");
      return nullptr;
    }
    return &*it;
  }

  // Any JSON number form, as long as a float can hold it and it lies in the
  // world: a car far out there would only reach the physics to abort it.
  bool Float(const json& j, const char* name, float& out, const char* in = nullptr) const {
    // `in` names the vector around the number, so a message can say "x" of "pos".
    const std::string what =
        std::string("\"") + name + "\"" + (in ? std::string(" of \"") + in + "\"" : "");
    if (!j.is_number()) return Fail(what + " is not a number");
    const double d = j.get<double>();
    // Tested while still a double, before the cast to float could overflow: 1e39 is a fine double
    // but stops here.
    if (!std::isfinite(d) || std::fabs(d) >= kFloatOverflow)
      return Fail(what + " is out of the float range");
    if (std::fabs(d) > kMaxWorldCoordinate)
      return Fail(what + " is beyond " + std::to_string(static_cast<int>(kMaxWorldCoordinate)) +
                  " from the origin");
    out = static_cast<float>(d);
    return true;
  }

  // Integers, also when written as 3.0 or 3e0.
  bool Int(const json& j, const char* name, long long lo, long long hi, long long& out) const {
    if (j.is_number_integer()) {
      // The library counts unsigned values as integers too. They are compared unsigned first,
      // since one above the long long range would turn negative in the conversion. `hi` must not
      // be negative for this to hold.
      if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi))
          return Fail(std::string("\"") + name + "\" is out of range");
        out = static_cast<long long>(u);
      } else {
        out = j.get<long long>();
      }
    } else if (j.is_number_float()) {
      const double d = j.get<double>();
      // The range is checked before the cast, as casting a double that long long cannot hold is
      // undefined. 3.0 gives 3; 3.5 is refused.
      if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(lo) ||
          d > static_cast<double>(hi))
        return Fail(std::string("\"") + name + "\" is not a whole number in range");
      out = static_cast<long long>(d);
    } else {
      return Fail(std::string("\"") + name + "\" is not a number");
    }
    // Still needed for integers: the signed ones have met no limit yet, the unsigned ones only the
    // upper.
    if (out < lo || out > hi) return Fail(std::string("\"") + name + "\" is out of range");
    return true;
  }

  bool Vec(const json& j, const char* name, Vector3& out) const {
    if (!j.is_object()) return Fail(std::string("\"") + name + "\" is not a vector");
    // Each lookup waits for the one before, so the first missing member is the one reported.
    // Members other than these three are ignored.
    const json* x = Member(j, "x");
    const json* y = x ? Member(j, "y") : nullptr;
    const json* z = y ? Member(j, "z") : nullptr;
    return z && Float(*x, "x", out.x, name) && Float(*y, "y", out.y, name) &&
           Float(*z, "z", out.z, name);
  }

  bool Vec(const json& j, const char* name, Vector2& out) const {
    if (!j.is_object()) return Fail(std::string("\"") + name + "\" is not a vector");
    const json* x = Member(j, "x");
    const json* y = x ? Member(j, "y") : nullptr;
    return y && Float(*x, "x", out.x, name) && Float(*y, "y", out.y, name);
  }

  template <typename T>
  bool Array(const json& j, const char* name, std::vector<T>& out) const {
    if (!j.is_array()) return Fail(std::string("\"") + name + "\" is not an array");
    // Checked before the resize, so a damaged line cannot ask for a huge allocation.
    if (j.size() > kMaxRecordElements) return Fail(std::string("\"") + name + "\" is too long");
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      if constexpr (std::is_same_v<T, int>) {
        long long v = 0;
        // Integers in an array are vertex indices, so negative ones are refused here; the index
        // check in Car::CreateFromJSON relies on that.
        if (!Int(j[i], name, 0, std::numeric_limits<int>::max(), v)) return false;
        out[i] = static_cast<int>(v);
      } else if (!Vec(j[i], name, out[i])) {
        return false;
      }
    }
    return true;
  }

  bool Byte(const json& colour, const char* name, std::uint8_t& out) const {
    const json* j = Member(colour, name);
    long long v = 0;
    if (!j || !Int(*j, name, 0, 255, v)) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
  }

  std::optional<json> Object(std::string_view line) const {
    // Comes before parsing, so an oversized line costs no more than this comparison.
    if (line.size() > kMaxRecordLineBytes) {
      Fail("the line is too long");
      return std::nullopt;
    }
    // With exceptions switched off, bad text gives a discarded value instead of a throw.
    json j = json::parse(line, nullptr, false);
    if (j.is_discarded()) {
      Fail(line.empty() ? "the line is empty" : "the line is not JSON");
      return std::nullopt;
    }
    if (!j.is_object()) {
      Fail("the line is not a JSON object");
      return std::nullopt;
    }
    return j;
  }
};

}  // namespace

Color32 Car::ToBytes(const Color& colour) {
  auto byte = [](float c) {
    if (!(c > 0.0f)) return std::uint8_t{0};  // also NaN
    if (c > 1.0f) c = 1.0f;
    // 0.5 gives 127.5 and so 128; 1 gives 255.
    const float scaled = c * 255.0f;
    // The default rounding mode takes a half to the even neighbour.
    return static_cast<std::uint8_t>(std::nearbyint(scaled));
  };
  return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

// ToBytes takes the result back to the same bytes, as the rounding there swallows the small error
// of the division.
Color Car::FromBytes(const Color32& bytes) {
  return Color(bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f);
}

std::optional<std::string> Car::ToJSON() const {
  std::string out = "{";
  if (!AppendArray(out, "v", v)) return std::nullopt;
  out += ',';
  if (!AppendArray(out, "n", n)) return std::nullopt;
  out += ',';
  // The result is not looked at because an array of integers always succeeds.
  AppendArray(out, "tr", tr);
  out += ',';
  if (!AppendArray(out, "coll", coll)) return std::nullopt;
  // to_string takes the channels as integers, so they come out as numbers; appended directly, each
  // would be a single character.
  out += ",\"clr\":{\"r\":" + std::to_string(clr.r) + ",\"g\":" + std::to_string(clr.g) +
         ",\"b\":" + std::to_string(clr.b) + ",\"a\":" + std::to_string(clr.a) + "},";
  if (!AppendMember(out, "z", z)) return std::nullopt;
  out += '}';
  return out;
}

std::optional<Car> Car::CreateFromJSON(std::string_view jsonString, std::string* why) {
  const Reader r{why};
  const std::optional<json> j = r.Object(jsonString);
  if (!j) return std::nullopt;
  Car car;
  const json *v, *n, *tr, *coll, *clr, *z;
  // All six members are found before any is read, so a missing one is reported ahead of a bad
  // value in another.
  if (!(v = r.Member(*j, "v")) || !(n = r.Member(*j, "n")) || !(tr = r.Member(*j, "tr")) ||
      !(coll = r.Member(*j, "coll")) || !(clr = r.Member(*j, "clr")) || !(z = r.Member(*j, "z")))
    return std::nullopt;
  if (!r.Array(*v, "v", car.v) || !r.Array(*n, "n", car.n) || !r.Array(*tr, "tr", car.tr) ||
      !r.Array(*coll, "coll", car.coll) || !r.Float(*z, "z", car.z))
    return std::nullopt;
  // Without this test a "clr" of another type would be reported as lacking its "r".
  if (!clr->is_object()) {
    r.Fail("\"clr\" is not a colour");
    return std::nullopt;
  }
  if (!r.Byte(*clr, "r", car.clr.r) || !r.Byte(*clr, "g", car.clr.g) ||
      !r.Byte(*clr, "b", car.clr.b) || !r.Byte(*clr, "a", car.clr.a))
    return std::nullopt;
  // A mesh only takes normals for every vertex or none, and whole triangles
  // of vertices it has.
  if (!car.n.empty() && car.n.size() != car.v.size()) {
    r.Fail("\"n\" does not match \"v\"");
    return std::nullopt;
  }
  if (car.tr.size() % 3 != 0) {
    r.Fail("\"tr\" is not whole triangles");
    return std::nullopt;
  }
  for (int index : car.tr) {
    // The cast cannot wrap, as Array let no negative index through. With four vertices index 3
    // passes and 4 is refused.
    if (static_cast<std::size_t>(index) >= car.v.size()) {
      r.Fail("\"tr\" names a vertex that is not there");
      return std::nullopt;
    }
  }
  return car;
}

// Refuses only numbers that are not finite; the limits on scale are applied when the line is read.
std::optional<std::string> Wheel::ToJSON() const {
  std::string out = "{\"pos\":";
  if (!AppendVector(out, pos)) return std::nullopt;
  out += ",\"scale\":";
  if (!AppendVector(out, scale)) return std::nullopt;
  out += ",\"anchorPos\":";
  if (!AppendVector(out, anchorPos)) return std::nullopt;
  out += ",\"id\":" + std::to_string(id) + "}";
  return out;
}

std::optional<Wheel> Wheel::CreateFromJSON(std::string_view jsonString, std::string* why) {
  const Reader r{why};
  const std::optional<json> j = r.Object(jsonString);
  if (!j) return std::nullopt;
  Wheel wheel;
  const json *pos, *scale, *anchor, *id;
  if (!(pos = r.Member(*j, "pos")) || !(scale = r.Member(*j, "scale")) ||
      !(anchor = r.Member(*j, "anchorPos")) || !(id = r.Member(*j, "id")))
    return std::nullopt;
  long long design = 0;
  // The id may be any int here. Whether a picture belongs to it is left to the users of the wheel,
  // as HasPicture does when drawing.
  if (!r.Vec(*pos, "pos", wheel.pos) || !r.Vec(*scale, "scale", wheel.scale) ||
      !r.Vec(*anchor, "anchorPos", wheel.anchorPos) ||
      !r.Int(*id, "id", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), design))
    return std::nullopt;
  // A wheel of no size has no mass for its body; a huge one is no wheel.
  for (const float s : {wheel.scale.x, wheel.scale.y}) {
    // Sizes are compared without their sign, so a mirrored wheel with scale -1 passes while 0 and
    // 0.005 do not. Scale z is held only to the world limit that Float applies.
    if (!(std::fabs(s) >= kMinWheelScale && std::fabs(s) <= kMaxWheelScale)) {
      r.Fail("\"scale\" is outside " + std::to_string(kMinWheelScale) + " .. " +
             std::to_string(kMaxWheelScale));
      return std::nullopt;
    }
  }
  wheel.id = static_cast<int>(design);
  return wheel;
}

}  // namespace game
