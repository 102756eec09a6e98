// The record lines of a kept car: exactly how they are written, that every
// float comes back as it went out, and that no damaged line is taken for a
// car.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "base/bounds.h"
#include "garage/car_records.h"

namespace {

using game::Car;
using game::Wheel;
using platform::Color;
using platform::Color32;
using platform::Vector2;
using platform::Vector3;

// One triangle without normals, which is the smallest car with a surface. The damage tests search
// its written line for exact pieces of text such as "z":-0.003, so a number changed here must be
// changed there too.
Car SmallCar() {
  Car car;
  car.v = {{0.0f, 0.5f, 0.0f}, {1.25f, -2.0f, 0.0f}, {3.0f, 0.125f, 0.0f}};
  car.tr = {0, 1, 2};
  car.coll = {{0.0f, 0.5f}, {1.25f, -2.0f}, {3.0f, 0.125f}};
  car.clr = {128, 51, 76, 255};
  car.z = -0.003f;
  return car;
}

struct ColourCase {
  Color in;
  Color32 out;
};

TEST(CarRecord, ColourChannelsBecomeBytesRoundedHalfToEven) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In the first two rows 0.5, 0.1 and 0.3 times 255 give 127.5, 25.5 and 76.5, which become 128,
  // 26 and 76. The last of these tells the rule apart from rounding halves up, which would give
  // 77.
  const ColourCase cases[] = {
      {{0.5f, 0.5f, 0.5f, 1.0f}, {128, 128, 128, 255}},
      {{0.1f, 0.2f, 0.3f, 1.0f}, {26, 51, 76, 255}},
      {{0.0f, 1.0f, 0.0f, 0.0f}, {0, 255, 0, 0}},
      {{-0.5f, 2.0f, nan, 1.5f}, {0, 255, 0, 255}},  // clamped; NaN is nothing
      {{0.7f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 254.5f / 255.0f}, {1, 2, 2, 254}},
  };
  for (const ColourCase& c : cases) {
    const Color32 b = Car::ToBytes(c.in);
    // The casts make the channels print as numbers; a stream would print 8-bit values as
    // characters.
    EXPECT_EQ(b, c.out) << c.in.r << " " << c.in.g << " " << c.in.b << " " << c.in.a << " gave "
                        << int(b.r) << " " << int(b.g) << " " << int(b.b) << " " << int(b.a);
  }
  // Every possible byte must survive the way to a float and back, or a colour would drift a little
  // each time a car is loaded and saved.
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    EXPECT_EQ(Car::ToBytes(Car::FromBytes({byte, byte, byte, byte})),
              Color32(byte, byte, byte, byte));
  }
}

TEST(CarRecord, LinesAreCompactWithTheMembersInTheirOrder) {
  Wheel wheel;
  wheel.pos = {1.5f, 0.25f, 0.0f};
  wheel.scale = {0.8f, 0.8f, 1.0f};
  wheel.anchorPos = {-1.2f, -0.4f};
  wheel.id = 3;
  // Floats are written with the fewest digits that still read back, so 0.8f is 0.8 and not
  // 0.800000012, and whole values keep a trailing .0. The id is an integer and has none.
  EXPECT_EQ(wheel.ToJSON().value(),
            R"({"pos":{"x":1.5,"y":0.25,"z":0.0},"scale":{"x":0.8,"y":0.8,"z":1.0},)"
            R"("anchorPos":{"x":-1.2,"y":-0.4},"id":3})");

  // The empty normals are written as [] and not left out, because the reader refuses a line
  // without the member.
  EXPECT_EQ(
      SmallCar().ToJSON().value(),
      R"({"v":[{"x":0.0,"y":0.5,"z":0.0},{"x":1.25,"y":-2.0,"z":0.0},{"x":3.0,"y":0.125,"z":0.0}],)"
      R"("n":[],"tr":[0,1,2],"coll":[{"x":0.0,"y":0.5},{"x":1.25,"y":-2.0},{"x":3.0,"y":0.125}],)"
      R"("clr":{"r":128,"g":51,"b":76,"a":255},"z":-0.003})");
  // A car with nothing set is opaque black: alpha starts at 255, the other channels at 0.
  EXPECT_EQ(Car{}.ToJSON().value(),
            R"({"v":[],"n":[],"tr":[],"coll":[],"clr":{"r":0,"g":0,"b":0,"a":255},"z":0.0})");
}

// Compares the bit patterns because == takes 0.0 and -0.0 for equal and would miss a lost sign.
bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST(CarRecord, EveryFiniteFloatReadsBackToTheSameValue) {
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937 random(7);
  // Besides both zeros, the list has the smallest subnormal of either sign (1e-45f), the smallest
  // normal float, the world's edges and the last float inside an edge.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               0.1f,
                               1e-45f,
                               -1e-45f,
                               1.17549435e-38f,
                               game::kMaxWorldCoordinate,
                               -game::kMaxWorldCoordinate,
                               std::nextafter(game::kMaxWorldCoordinate, 0.0f),
                               8388.607f,
                               3.4e-5f};
  // Every float bit pattern that lies in the world.
  while (values.size() < 3000) {
    // Random bits can also spell NaN, infinity or a number outside the world. Those are dropped,
    // since the reader would refuse the whole line for one of them.
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f) && std::fabs(f) <= game::kMaxWorldCoordinate) values.push_back(f);
  }
  Car car;
  // The list ends at exactly 3000 values, which gives 1000 vertices. Normals and collider points
  // take the same three values in another order, so each value passes through more than one array.
  for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
    car.v.push_back({values[i], values[i + 1], values[i + 2]});
    car.n.push_back({values[i + 2], values[i], values[i + 1]});
    car.coll.push_back({values[i + 1], values[i]});
  }
  // This is -1e-45f, the subnormal nearest to zero on the negative side.
  car.z = values[4];
  const std::optional<Car> back = Car::CreateFromJSON(car.ToJSON().value());
  // Must be an ASSERT: everything below looks inside the optional.
  ASSERT_TRUE(back);
  ASSERT_EQ(back->v.size(), car.v.size());
  for (std::size_t i = 0; i < car.v.size(); ++i) {
    EXPECT_TRUE(SameBits(back->v[i].x, car.v[i].x) && SameBits(back->v[i].y, car.v[i].y) &&
                SameBits(back->v[i].z, car.v[i].z) && SameBits(back->n[i].x, car.n[i].x) &&
                SameBits(back->coll[i].x, car.coll[i].x) &&
                SameBits(back->coll[i].y, car.coll[i].y))
        << i;
  }
  EXPECT_TRUE(SameBits(back->z, car.z));
}

TEST(CarRecord, TheReaderTakesAnyNumberFormAnyOrderAndSpaces) {
  // An integer member takes 3.0 because the value is whole, -12e-1 is read as -1.2, and the
  // unknown member "extra" is skipped rather than refused.
  const std::optional<Wheel> w = Wheel::CreateFromJSON(
      R"( { "id" : 3.0 , "anchorPos":{"y":-4E-1,"x":-12e-1}, "scale":{"x":8e-1,"y":0.8,"z":1},)"
      R"( "pos":{"x":15E-1,"y":0.25,"z":-0}, "extra":[1,2] } )");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->id, 3);
  EXPECT_EQ(w->pos.x, 1.5f);
  EXPECT_EQ(w->scale.x, 0.8f);
  EXPECT_EQ(w->scale.z, 1.0f);
  EXPECT_EQ(w->anchorPos.x, -1.2f);
  EXPECT_EQ(w->anchorPos.y, -0.4f);

  // The red channel 1.28e2 is the whole number 128. The triangle 0,0,0 is accepted although it has
  // no area: indices need only come in threes and name an existing vertex.
  const std::optional<Car> c = Car::CreateFromJSON(
      R"({"z":1,"clr":{"a":255,"b":76.0,"g":51,"r":1.28e2},"coll":[{"x":1,"y":2}],"tr":[0,0,0],)"
      R"("n":[{"x":0,"y":0,"z":-1}],"v":[{"x":0.5,"y":1e0,"z":0}]})");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->clr, Color32(128, 51, 76, 255));
  EXPECT_EQ(c->z, 1.0f);
  EXPECT_EQ(c->v[0].y, 1.0f);
  EXPECT_EQ(c->n[0].z, -1.0f);
}

TEST(CarRecord, ARecordThatJsonCannotCarryIsNotWritten) {
  Car car = SmallCar();
  // JSON has no way to write infinity or NaN, so ToJSON gives back an empty optional instead of a
  // line that no reader would take.
  car.v[1].y = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(car.ToJSON());
  // Starts again from a good car, so that z alone is to blame for the second refusal.
  car = SmallCar();
  car.z = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(car.ToJSON());
  Wheel wheel;
  wheel.anchorPos.x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(wheel.ToJSON());
}

// Replaces the first `from` in a good line.
std::string Damaged(const std::string& good, const std::string& from, const std::string& to) {
  std::string s = good;
  // Only the first match is replaced. For instance {"x":0.0,"y":0.5} with its closing brace skips
  // the vertices, which go on with a z, and hits the first collider point. A text that is not
  // found fails the test at once, so a changed line format cannot quietly turn a case into an
  // undamaged line.
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

// Builds a JSON array of count equal items: "0" three times gives [0,0,0].
std::string Huge(const std::string& item, std::size_t count) {
  std::string s = "[";
  for (std::size_t i = 0; i < count; ++i) s += (i ? "," : "") + item;
  return s + "]";
}

TEST(CarRecord, DamagedStrokeLinesAreRefusedWithAReason) {
  const std::string good = SmallCar().ToJSON().value();
  // If the undamaged line were refused as well, the refusals below would prove nothing about the
  // damage.
  ASSERT_TRUE(Car::CreateFromJSON(good));
  // Each edited line has one thing wrong. In the oversized collider case the original points move
  // into an unknown member "no", which keeps the line valid JSON so that only the length is at
  // fault. The runs of 20000 brackets check that deep nesting is refused rather than followed
  // until the stack runs out.
  const std::string cases[] = {
      "",
      " ",
      "null",
      "[]",
      "42",
      "\"car\"",
      good + "}",
      good + good,
      Damaged(good, R"("v":)", R"("V":)"),  // missing member
      Damaged(good, R"("n":[],)", ""),
      Damaged(good, R"(,"z":-0.003)", ""),
      Damaged(good, R"("clr":{"r":128,)", R"("clr":{)"),
      Damaged(good, R"("n":[])", R"("n":{})"),  // wrong types
      Damaged(good, R"("tr":[0,1,2])", R"("tr":"0,1,2")"),
      Damaged(good, R"("tr":[0,1,2])", R"("tr":[0,1,"2"])"),
      Damaged(good, R"("tr":[0,1,2])", R"("tr":[0,1,2.5])"),
      Damaged(good, R"("tr":[0,1,2])", R"("tr":[0,1,-1])"),
      Damaged(good, R"("tr":[0,1,2])", R"("tr":[0,1,3])"),  // no such vertex
      Damaged(good, R"("tr":[0,1,2])", R"("tr":[0,1])"),    // half a triangle
      Damaged(good, R"("tr":[0,1,2])", R"("tr":[0,1,99999999999])"),
      Damaged(good, R"("n":[])",
              R"("n":[{"x":0,"y":0,"z":1}])"),  // normals for one vertex of three
      Damaged(good, R"("z":-0.003)", R"("z":"-0.003")"),
      Damaged(good, R"("z":-0.003)", R"("z":null)"),
      Damaged(good, R"("z":-0.003)", R"("z":true)"),
      Damaged(good, R"("z":-0.003)", R"("z":NaN)"),  // not JSON
      Damaged(good, R"("z":-0.003)", R"("z":Infinity)"),
      Damaged(good, R"("z":-0.003)", R"("z":1e400)"),  // beyond any float
      Damaged(good, R"("z":-0.003)", R"("z":3.5e38)"),
      Damaged(good, R"({"x":1.25,"y":-2.0,"z":0.0})", R"({"x":1.25,"y":-2.0})"),
      Damaged(good, R"({"x":1.25,"y":-2.0,"z":0.0})", R"([1.25,-2.0,0.0])"),
      Damaged(good, R"({"x":0.0,"y":0.5})", R"({"x":0.0,"y":"0.5"})"),
      Damaged(good, R"("r":128)", R"("r":256)"),
      Damaged(good, R"("r":128)", R"("r":-1)"),
      Damaged(good, R"("r":128)", R"("r":127.5)"),
      Damaged(good, R"("clr":{)", R"("clr":[)"),
      Damaged(good, R"("coll":[)",
              R"("coll":)" + Huge(R"({"x":0,"y":0})", game::kMaxRecordElements + 1) + ",\"no\":["),
      Damaged(good, R"("tr":[0,1,2])", R"("tr":)" + Huge("0", game::kMaxRecordElements + 2)),
      std::string(20000, '[') + std::string(20000, ']'),
      "{\"v\":" + std::string(20000, '['),
      Damaged(good, R"("z":-0.003)", R"("z":3.4028236e38)"),  // rounds to infinity as a float
      // Out of the world: the physics would abort on the first launch.
      Damaged(good, R"({"x":1.25,"y":-2.0,"z":0.0})", R"({"x":1e10,"y":-2.0,"z":0.0})"),
      Damaged(good, R"({"x":1.25,"y":-2.0,"z":0.0})", R"({"x":1.25,"y":-10000.001,"z":0.0})"),
      Damaged(good, R"({"x":0.0,"y":0.5})", R"({"x":-1e10,"y":0.5})"),
      Damaged(good, R"("z":-0.003)", R"("z":20000)"),
  };
  for (const std::string& line : cases) {
    // A fresh string for each line, so a reason left by an earlier case cannot stand in for a
    // missing one.
    std::string why;
    // The printed line is cut to 200 characters because some cases are many thousands long.
    EXPECT_FALSE(Car::CreateFromJSON(line, &why)) << line.substr(0, 200);
    EXPECT_FALSE(why.empty()) << line.substr(0, 200);
  }
}

TEST(CarRecord, DamagedWheelLinesAreRefused) {
  // The anchor is left at its default, which is written as 0.0 and 0.0; the anchor cases below
  // search for that text.
  Wheel wheel;
  wheel.pos = {1.5f, 0.25f, 0.0f};
  wheel.scale = {0.8f, 0.8f, 1.0f};
  wheel.id = 3;
  const std::string good = wheel.ToJSON().value();
  ASSERT_TRUE(Wheel::CreateFromJSON(good));
  // The two large ids would slip through if narrowed to 32 bits: 4294967296 would turn into 0 and
  // 18446744073709551615 into -1. The scale cases cover zero, a value too small to use and one
  // above the maximum.
  const std::string cases[] = {
      "",
      "{}",
      Damaged(good, R"(,"id":3)", ""),
      Damaged(good, R"("id":3)", R"("id":"3")"),
      Damaged(good, R"("id":3)", R"("id":3.5)"),
      Damaged(good, R"("id":3)", R"("id":4294967296)"),
      Damaged(good, R"("id":3)", R"("id":18446744073709551615)"),
      Damaged(good, R"("anchorPos":{"x":0.0,"y":0.0})", R"("anchorPos":{"x":0.0})"),
      Damaged(good, R"("scale":{"x":0.8)", R"("scale":{"x":NaN)"),
      Damaged(good, R"("pos":{"x":1.5)", R"("pos":{"x":-1e39)"),
      Damaged(good, R"("pos":{)", R"("pos":[)"),
      Damaged(good, R"("pos":{"x":1.5)", R"("pos":{"x":1e10)"),
      Damaged(good, R"("anchorPos":{"x":0.0)", R"("anchorPos":{"x":-10001)"),
      Damaged(good, R"("scale":{"x":0.8)", R"("scale":{"x":0)"),  // no mass
      Damaged(good, R"("scale":{"x":0.8,"y":0.8)", R"("scale":{"x":0.8,"y":1e-30)"),
      Damaged(good, R"("scale":{"x":0.8)", R"("scale":{"x":500)"),
  };
  for (const std::string& line : cases) {
    std::string why;
    EXPECT_FALSE(Wheel::CreateFromJSON(line, &why)) << line;
    EXPECT_FALSE(why.empty()) << line;
  }
}

// Every cut of a good line, and random damage to it: never a crash, and a
// line that is still taken holds only values a float can carry.
TEST(CarRecord, TruncatedAndMutatedLinesNeverGiveAnUnsoundRecord) {
  const std::string strokeLine = SmallCar().ToJSON().value();
  Wheel wheel;
  wheel.scale = {1.0f, 1.0f, 1.0f};
  wheel.id = 2;
  const std::string wheelLine = wheel.ToJSON().value();
  // Every cut ends before the closing brace, so none is a whole object. Cut 0 is the empty line.
  for (std::size_t cut = 0; cut < strokeLine.size(); ++cut)
    EXPECT_FALSE(Car::CreateFromJSON(strokeLine.substr(0, cut))) << cut;
  for (std::size_t cut = 0; cut < wheelLine.size(); ++cut)
    EXPECT_FALSE(Wheel::CreateFromJSON(wheelLine.substr(0, cut))) << cut;

  std::mt19937 random(11);
  // Holds mainly characters that records are made of, so an edit often leaves something close to a
  // record and gets past the first syntax check.
  const std::string alphabet = "{}[]\":,.-+eE0123456789xyzn ";
  int taken = 0;
  for (int round = 0; round < 4000; ++round) {
    // Odd rounds damage the stroke line and even rounds the wheel line. The check further down
    // picks its reader by the same parity, so the two must change together.
    std::string line = round % 2 ? strokeLine : wheelLine;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      // The line cannot be empty here: at most three characters have been erased before the last
      // edit, and both lines are far longer, so the remainder is never taken by zero.
      const std::size_t at = random() % line.size();
      const char c = alphabet[random() % alphabet.size()];
      // One of three edits: overwrite a character, insert one before it, or erase it.
      switch (random() % 3) {
        case 0:
          line[at] = c;
          break;
        case 1:
          line.insert(at, 1, c);
          break;
        default:
          line.erase(at, 1);
          break;
      }
    }
    if (round % 2) {
      if (const std::optional<Car> car = Car::CreateFromJSON(line)) {
        ++taken;
        EXPECT_TRUE(std::isfinite(car->z));
        EXPECT_EQ(car->tr.size() % 3, 0u);
        // The cast also catches a negative index, which would turn into a huge unsigned number and
        // fail the comparison.
        for (int index : car->tr) EXPECT_LT(static_cast<std::size_t>(index), car->v.size());
        EXPECT_TRUE(car->n.empty() || car->n.size() == car->v.size());
      }
    } else if (const std::optional<Wheel> w = Wheel::CreateFromJSON(line)) {
      ++taken;
      EXPECT_TRUE(std::fabs(w->pos.x) <= game::kMaxWorldCoordinate &&
                  std::fabs(w->anchorPos.x) <= game::kMaxWorldCoordinate);
      // The magnitude is compared because a negative scale within the limits is valid.
      EXPECT_TRUE(std::fabs(w->scale.y) >= game::kMinWheelScale &&
                  std::fabs(w->scale.y) <= game::kMaxWheelScale);
    }
  }
  // Some edits keep a line whole (a digit for a digit), so both paths ran.
  EXPECT_GT(taken, 0);
  EXPECT_LT(taken, 4000);
}

}  // namespace
