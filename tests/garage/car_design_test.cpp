// A car as a value: written and read back it is the same car to the last
// bit, an old car's files come back byte for byte, and two cars built side
// by side in one scene keep to their own strokes and wheels.
#include "garage/car_design.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/bounds.h"
#include "common/exact.h"
#include "content/pictures.h"
#include "garage/car_builder.h"
#include "garage/car_capture.h"
#include "garage/save.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/storage/data_folder.h"
#include "scenes/wheel_templates.h"
#include "stroke/stroke_world.h"

namespace {

using testing_support::ReadText;

namespace fs = std::filesystem;
using game::Car;
using game::CarBuilder;
using game::CarCapture;
using game::CarDesign;
using game::Wheel;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

// Tests only read this folder. SideBySideTest copies both files into the data folder before it
// loads them, so the bytes here stay the expected result.
const fs::path kOldCar = fs::path(KRAYLO_SOURCE_DIR) / "tests/garage/old_car";

using testing_support::Same;
// Each component goes through the float comparison brought in by the using line above, so one
// function decides what counts as the same number.
bool Same(const Vector3& a, const Vector3& b) {
  return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}
bool Same(const Vector2& a, const Vector2& b) {
  return Same(a.x, b.x) && Same(a.y, b.y);
}
// The vector template compares triangle indices one at a time. An int overload keeps them away
// from a float one, where 16777217 and 16777216 would be the same number.
bool Same(int a, int b) {
  return a == b;
}
// Both must be declared before the template. Car and Wheel live in namespace game, so lookup by
// argument type would not search this unnamed namespace, and the template finds only the overloads
// declared above it.
bool Same(const Car& a, const Car& b);
bool Same(const Wheel& a, const Wheel& b);
template <typename T>
bool Same(const std::vector<T>& a, const std::vector<T>& b) {
  // Checked first so that b[i] never runs past the end. Two empty lists are the same.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!Same(a[i], b[i])) return false;
  return true;
}
bool Same(const Car& a, const Car& b) {
  return Same(a.v, b.v) && Same(a.n, b.n) && Same(a.tr, b.tr) && Same(a.coll, b.coll) &&
         a.clr == b.clr && Same(a.z, b.z);
}
bool Same(const Wheel& a, const Wheel& b) {
  return Same(a.pos, b.pos) && Same(a.scale, b.scale) && Same(a.anchorPos, b.anchorPos) &&
         a.id == b.id;
}
// Order counts: the same strokes listed in another order make a different design.
bool Same(const CarDesign& a, const CarDesign& b) {
  return Same(a.strokes, b.strokes) && Same(a.wheels, b.wheels);
}

// Equal but for the rounding of carrying points to where a car was built
// and back: a car built away from the build position is taken back so.
bool Near(const CarDesign& a, const CarDesign& b) {
  // Only x and y get slack; z must match exactly. Neighbouring floats near x = 30, where the
  // fixture puts the ghost, are about 0.000002 apart, so 0.0001 leaves room for several roundings
  // but not for a visible shift.
  auto near = [](const Vector3& p, const Vector3& q) {
    return std::fabs(p.x - q.x) < 1e-4f && std::fabs(p.y - q.y) < 1e-4f && Same(p.z, q.z);
  };
  // Unequal counts end the comparison here, because the loops below index b by the sizes of a.
  if (a.strokes.size() != b.strokes.size() || a.wheels.size() != b.wheels.size()) return false;
  for (std::size_t i = 0; i < a.strokes.size(); ++i) {
    const Car &p = a.strokes[i], &q = b.strokes[i];
    if (p.v.size() != q.v.size() || !Same(p.tr, q.tr) || p.clr != q.clr || !Same(p.z, q.z))
      return false;
    for (std::size_t k = 0; k < p.v.size(); ++k)
      if (!near(p.v[k], q.v[k])) return false;
  }
  for (std::size_t i = 0; i < a.wheels.size(); ++i) {
    const Wheel &p = a.wheels[i], &q = b.wheels[i];
    // Of a wheel only pos may drift; scale, anchorPos and id must come back exact.
    if (!near(p.pos, q.pos) || !Same(p.scale, q.scale) || !Same(p.anchorPos, q.anchorPos) ||
        p.id != q.id)
      return false;
  }
  return true;
}

// Reads back what a design writes, as a car file and a wheel file.
CarDesign RoundTrip(const CarDesign& design, int designs = INT_MAX) {
  // Both files are read into one design, so reading the wheels must leave the strokes alone. The
  // checks are EXPECTs because gtest's ASSERT macros return without a value and cannot stand in a
  // function that returns one.
  CarDesign back;
  EXPECT_EQ(back.ReadStrokeFile(CarDesign::Bytes(design.StrokeLines()), "strokes"),
            CarDesign::Read::Whole);
  // The highest allowed id is itself valid: a wheel with id INT_MAX must be read whole under the
  // default limit of INT_MAX.
  EXPECT_EQ(back.ReadWheelFile(CarDesign::Bytes(design.WheelLines()), "wheels", designs),
            CarDesign::Read::Whole);
  return back;
}

CarDesign OldCar() {
  CarDesign design;
  EXPECT_EQ(design.ReadStrokeFile(ReadText(kOldCar / "1_truck_car.wh"), "1_truck_car.wh"),
            CarDesign::Read::Whole);
  // Uses the real number of wheel designs as the limit, so the old wheels must also name designs
  // the game still has.
  EXPECT_EQ(design.ReadWheelFile(ReadText(kOldCar / "1_truck_wheels.wh"), "1_truck_wheels.wh",
                                 game::Pictures::kWheelDesigns),
            CarDesign::Read::Whole);
  return design;
}

// A rectangle 1 wide and 0.3 high with its left edge at x0, cut along the diagonal from corner 0
// to corner 2 into triangles 0,1,2 and 0,2,3. It has one normal per vertex, and its collider is
// the same outline in two dimensions.
Car Quad(float x0, platform::Color32 clr, float z) {
  Car c;
  c.v = {{x0, 0.0f, 0.0f}, {x0 + 1.0f, 0.0f, 0.0f}, {x0 + 1.0f, 0.3f, 0.0f}, {x0, 0.3f, 0.0f}};
  c.n = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  c.tr = {0, 1, 2, 0, 2, 3};
  c.coll = {{x0, 0.0f}, {x0 + 1.0f, 0.0f}, {x0 + 1.0f, 0.3f}, {x0, 0.3f}};
  c.clr = clr;
  c.z = z;
  return c;
}

TEST(CarDesignTest, WrittenAndReadBackADesignIsTheSameToTheBit) {
  const float far = game::kMaxWorldCoordinate;
  Car dot;  // a press let go at once: one point, no triangle
  dot.v = {{0.1f, -0.2f, -1.0f}};
  dot.coll = {{0.1f, -0.2f}};
  dot.clr = {0, 0, 0, 0};
  // Negative zero equals zero under ==, so only a comparison of the bits shows whether the sign
  // survived the file.
  dot.z = -0.0f;
  Car edges = Quad(-far, {255, 255, 255, 255}, 1e-7f);
  // The fifth vertex gets a fifth normal, since a record's normals must be either absent or as
  // many as its vertices. The triangles still use only vertices 0 to 3. One third has no exact
  // binary form, so it needs enough digits written to come back unchanged.
  edges.v.push_back({far, -far, 3.4e-38f});
  edges.n.push_back({-0.0f, 1.0f / 3.0f, -1.0f});
  edges.coll.push_back({far, -far});
  // The y scale is the negative of the smallest size: the limit applies to the magnitude, so a
  // mirrored wheel is valid.
  const Wheel small{
      {-far, far, 0.0f}, {game::kMinWheelScale, -game::kMinWheelScale, 1.0f}, {-0.0f, 0.1f}, 1};
  const Wheel large{{1.5f, 0.25f, 0.0f},
                    {game::kMaxWheelScale, game::kMaxWheelScale, 1.0f},
                    {-1.2f, -0.4f},
                    INT_MAX};
  CarDesign most;  // as many strokes and wheels as a car may have
  // Every quad has its own x and z, so a lost or swapped stroke shows up in the comparison.
  for (int i = 0; i < game::kMaxCarStrokes; ++i)
    most.strokes.push_back(Quad(0.01f * i, {1, 2, 3, 4}, -0.001f * i));
  most.wheels.assign(game::kMaxCarWheels, small);

  struct Case {
    const char* name;
    CarDesign design;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"no wheels", {{Quad(0.0f, {48, 47, 65, 255}, -0.001f), dot}, {}}},
      {"wheels only", {{}, {small, large}}},
      {"edges of every range", {{edges, dot}, {large, small}}},
      {"most of everything", most},
  };
  for (const Case& c : cases) EXPECT_TRUE(Same(RoundTrip(c.design), c.design)) << c.name;
}

TEST(CarDesignTest, AnOldCarsFilesComeBackByteForByte) {
  const CarDesign design = OldCar();
  // These must be ASSERTs, because strokes[2] is read just below.
  ASSERT_EQ(design.strokes.size(), 3u);
  ASSERT_EQ(design.wheels.size(), 2u);
  EXPECT_EQ(design.strokes[2].clr, (platform::Color32{166, 88, 154, 255}));
  EXPECT_EQ(CarDesign::Bytes(design.StrokeLines()), ReadText(kOldCar / "1_truck_car.wh"));
  EXPECT_EQ(CarDesign::Bytes(design.WheelLines()), ReadText(kOldCar / "1_truck_wheels.wh"));

  // The working car's lines in the store are the same records.
  CarDesign stored;
  const std::vector<std::string> lines = design.StrokeLines();
  // Here the lines are handed over by index through a callback instead of as one text. The lambda
  // holds a reference to lines, which has to outlive the call.
  EXPECT_EQ(stored.ReadStrokeLines(
                static_cast<int>(lines.size()),
                [&lines](int i) { return lines[static_cast<std::size_t>(i)]; },
                [](int i) { return std::to_string(i); }),
            CarDesign::Read::Whole);
  EXPECT_TRUE(Same(stored.strokes, design.strokes));
}

TEST(CarDesignTest, DamageKeepsWhatCameBeforeIt) {
  const std::string good = CarDesign::Bytes(OldCar().StrokeLines());
  CarDesign design;
  // The middle line is valid JSON but lacks most members. Reading stops there: the three strokes
  // before it stay and the good ones after it are not added, so the count is 3 and not 6.
  EXPECT_EQ(design.ReadStrokeFile(good + "{\"v\":[]}\n" + good, "f"), CarDesign::Read::Damaged);
  EXPECT_EQ(design.strokes.size(), 3u);
  const std::string wheels = CarDesign::Bytes(OldCar().WheelLines());
  CarDesign oneDesign;
  // With a limit of 0 designs no wheel id can be valid, so the very first line is refused and
  // nothing is kept.
  EXPECT_EQ(oneDesign.ReadWheelFile(wheels, "w", 0), CarDesign::Read::Damaged)
      << "a design that is not there";
  EXPECT_TRUE(oneDesign.wheels.empty());
}

// ---- two cars in one scene ---------------------------------------------------

class SideBySideTest : public testing_support::StrokeWorld {
 protected:
  void SetUp() override {
    StrokeWorld::SetUp();
    MakeWorkshop();
    // The car has to stand at the build position before anything is loaded, because the test
    // expects it to be taken back without any rounding.
    car->transform()->SetPosition(game::kCarBuildPosition);
    save = GameObject::Create("Save_manager")->AddComponent<game::Save>();
    save->loadAll = true;  // the reset before a garage car takes every wheel of the player's
    save->mas = massive;
    save->material = material;
    save->wheel = game::WheelTemplates::Wheel();
    // Sprites are pushed in design order, so sprites[d] is the picture of design d.
    for (int d = 0; d < game::Pictures::kWheelDesigns; ++d)
      save->sprites.push_back(game::Pictures::Wheel(d));
    for (const char* file : {"1_truck_car.wh", "1_truck_wheels.wh"})
      ASSERT_TRUE(platform::DataFolder::WriteFile(file, ReadText(kOldCar / file)));
    ghost = GameObject::Create("Ghost");
    // The ghost needs a body of its own before a car is built on it, for its wheel joints to
    // connect to.
    ghost->AddComponent<platform::Rigidbody2D>();
    ghost->transform()->SetPosition({30.0f, 5.0f, 0.0f});
    Step();
  }

  // Hands the ghost the same material, wheel template and sprites that Save uses, so the two cars
  // differ only in their root and where it stands.
  game::CarLook Look() const { return {material, save->wheel, save->sprites}; }

  // Splits the direct children of a root by whether they carry a wheel joint. Anything without one
  // counts as a stroke, so a stray object left under the root would show up in the count.
  static std::vector<GameObject*> Children(GameObject* root, bool wheels) {
    std::vector<GameObject*> out;
    for (Transform* t : root->transform()->children())
      if ((t->gameObject()->GetComponent<platform::WheelJoint2D>() != nullptr) == wheels)
        out.push_back(t->gameObject());
    return out;
  }

  game::Save* save = nullptr;
  GameObject* ghost = nullptr;
};

TEST_F(SideBySideTest, TwoCarsBuiltSideBySideKeepTheirOwnStrokesAndWheels) {
  const CarDesign design = OldCar();
  // The ghost is built first and directly, the player's car second and through Save. The reset
  // inside Load therefore runs while the ghost's wheels are already in the scene.
  const game::CarParts ghostParts = CarBuilder::Build(design, *ghost->transform(), Look());
  save->Load(true, "1_truck");
  Step();

  // Each root holds its own car, joined to its own body; only the player's
  // wheels are the workshop's.
  ASSERT_EQ(ghostParts.strokes.size(), 3u);
  ASSERT_EQ(ghostParts.wheels.size(), 2u);
  EXPECT_EQ(Children(ghost, false).size(), 3u);
  EXPECT_EQ(Children(ghost, true).size(), 2u);
  EXPECT_EQ(Children(car, false).size(), 3u);
  EXPECT_EQ(Children(car, true).size(), 2u);
  ASSERT_EQ(massive->wheels.size(), 2u);
  for (const auto& w : massive->wheels) {
    // Stops the test at an empty handle before the next line follows it.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->transform()->parent(), car->transform());
  }
  // A joint tied to the wrong body would make the ghost's wheels carry the player's car.
  for (const auto& w : ghostParts.wheels)
    EXPECT_EQ(w->GetComponent<platform::WheelJoint2D>()->connectedBody(),
              ghost->GetComponent<platform::Rigidbody2D>());
  EXPECT_EQ(ghostParts.body.get(), ghost->GetComponent<platform::Rigidbody2D>());
  const Vector3 apart = ghost->transform()->position() - car->transform()->position();
  // Wheel 0 of both cars comes from the same record, so the two must be exactly as far apart as
  // their roots.
  const Vector3 gap = ghostParts.wheels[0]->transform()->position() -
                      save->built().wheels[0]->transform()->position();
  EXPECT_NEAR(gap.x, apart.x, 1e-4f);
  EXPECT_NEAR(gap.y, apart.y, 1e-4f);

  // Each car is taken back as the design it was built from.
  EXPECT_TRUE(Near(CarCapture::Of(*ghost->transform()), design));
  EXPECT_TRUE(Same(CarCapture::Of(*car->transform()), design));

  // The player's car kept, loaded again and saved again: the other car
  // stays whole, and none of its wheels is kept with the player's.
  save->Saving();
  // A save that gathered every wheel in the scene would write four lines here instead of the old
  // file's two.
  EXPECT_EQ(ReadText(platform::DataFolder::PathOf("wheels.wh")),
            ReadText(kOldCar / "1_truck_wheels.wh"));
  save->Load(true, "1_truck");
  Step();
  EXPECT_EQ(Children(ghost, false).size(), 3u);
  EXPECT_EQ(Children(ghost, true).size(), 2u);
  // The second load must replace the first car's wheels; adding to them would give 4.
  EXPECT_EQ(Children(car, true).size(), 2u);
  EXPECT_EQ(massive->wheels.size(), 2u);
  EXPECT_TRUE(Near(CarCapture::Of(*ghost->transform()), design));
}

}  // namespace
