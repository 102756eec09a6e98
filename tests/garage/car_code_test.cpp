// Car codes: a car shared and pasted back is the same car and builds the
// same bodies; a ten-stroke car fits a chat message; and any text that is
// not a sound code, pasted in the garage, says so and adds nothing.
#include "garage/car_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "base/localization.h"
#include "base/stored_preferences.h"
#include "common/exact.h"
#include "common/workshop_scene_world.h"
#include "content/pictures.h"
#include "garage/car_builder.h"
#include "garage/car_capture.h"
#include "garage/car_codes.h"
#include "garage/car_store.h"
#include "garage/img2_sprite.h"
#include "garage/save.h"
#include "platform/core/packing.h"
#include "platform/input/input.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/text.h"
#include "workshop/massive.h"

namespace {

using testing_support::ReadText;

namespace fs = std::filesystem;
using game::Car;
using game::CarCode;
using game::CarDesign;
using nlohmann::json;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// The number of wheel designs is handed to the readers as the bound for a wheel's id.
constexpr int kDesigns = game::Pictures::kWheelDesigns;
// Half a grid step, and what turning a pair by the rounding of its points
// moves its ends by.
constexpr float kOnTheGrid = 0.012f;

CarDesign OldTruck() {
  const fs::path dir = fs::path(KRAYLO_SOURCE_DIR) / "tests/garage/old_car";
  CarDesign design;
  // Both files fill the same design, strokes first and wheels after. These are EXPECT checks
  // because ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(design.ReadStrokeFile(ReadText(dir / "1_truck_car.wh"), "car"), CarDesign::Read::Whole);
  EXPECT_EQ(design.ReadWheelFile(ReadText(dir / "1_truck_wheels.wh"), "wheels", kDesigns),
            CarDesign::Read::Whole);
  return design;
}

// Compares each axis on its own and takes in the limit itself, so two points may lie farther apart
// diagonally than d.
bool Near(Vector2 a, Vector2 b, float d = kOnTheGrid) {
  return std::fabs(a.x - b.x) <= d && std::fabs(a.y - b.y) <= d;
}

// The same car but for where its points lie on the grid: stroke for stroke
// the same pairs, triangles, outline, colour and depth; the wheels exactly.
void ExpectSameDesign(const CarDesign& a, const CarDesign& b) {
  // A fatal check, because the loop below indexes both lists by the same i. The sizes of vertices
  // and outlines are guarded for the same reason.
  ASSERT_EQ(a.strokes.size(), b.strokes.size());
  for (std::size_t i = 0; i < a.strokes.size(); ++i) {
    const Car &p = a.strokes[i], &q = b.strokes[i];
    ASSERT_EQ(p.v.size(), q.v.size()) << "stroke " << i;
    // The ribbon's spare pair after the pairs it laid is in no triangle:
    // it is laid anew as zeros.
    for (std::size_t k = 0; k + 2 < p.v.size(); ++k) {
      EXPECT_TRUE(Near(Vector2(p.v[k]), Vector2(q.v[k]))) << "stroke " << i << " vertex " << k;
      // Depth is not rounded to the grid as x and y are, so it must come back exactly.
      EXPECT_EQ(p.v[k].z, q.v[k].z);
    }
    EXPECT_EQ(p.tr, q.tr) << "stroke " << i;
    ASSERT_EQ(p.coll.size(), q.coll.size()) << "stroke " << i;
    for (std::size_t k = 0; k < p.coll.size(); ++k)
      EXPECT_TRUE(Near(p.coll[k], q.coll[k])) << "stroke " << i << " outline " << k;
    EXPECT_EQ(p.clr, q.clr);
    EXPECT_EQ(p.z, q.z);
  }
  EXPECT_EQ(a.WheelLines(), b.WheelLines());
}

// Lines of a code made by hand: a head and the lines after it.
std::string Lines(std::size_t strokes, std::size_t wheels, const std::vector<std::string>& rest,
                  const std::string& name = "truck") {
  // The counts in the head are passed in rather than taken from the lines, so a test can write a
  // head that disagrees with what follows it.
  std::string text = json{{"name", name}, {"strokes", strokes}, {"wheels", wheels}}.dump() + "\n";
  for (const std::string& line : rest) text += line + "\n";
  return text;
}

// The first point is in hundredths and the later ones are steps from the point before: 100,50 then
// 110,50 then 120,52, so the stroke ends at (1.2, 0.52). The width is in thousandths, 120 being
// 0.12. "z" becomes the stroke's own depth and "d" the z of its vertices.
const std::string kSketch =
    R"({"p":[100,50,10,0,10,2],"w":120,"c":[200,40,40,255],"z":5.0,"d":-1.0})";
const std::string kWheel =
    R"({"pos":{"x":-1.6,"y":-0.3,"z":0.0},"scale":{"x":0.2,"y":0.2,"z":1.0},"anchorPos":{"x":-1.7,"y":-2.0},"id":1})";

class CarCodeTest : public testing_support::WorkshopSceneWorld {
 protected:
  // The base class has to set up the workshop first, since both lookups search its scene. The
  // pointers belong to that scene and are only borrowed here.
  void SetUp() override {
    WorkshopSceneWorld::SetUp();
    save = platform::FindObjectOfType<game::Save>();
    massive = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
    ASSERT_TRUE(save && massive);
  }

  // The garage open, as the player opens it, and its codes.
  game::CarCodes* OpenGarage() {
    Click("Canvas/TwoCanvas/clr/Garage");
    auto* codes = platform::FindObjectOfType<game::CarCodes>();
    // This helper returns a pointer and so cannot use ASSERT; the tests check the result
    // themselves before using it.
    EXPECT_TRUE(codes);
    return codes;
  }

  // Ten strokes of a car, drawn as a player draws them, a pen move a frame,
  // on two wheels.
  CarDesign DrawTenStrokeCar() {
    // The strokes start 0.18 apart in height, from -0.6 up to 1.02, and each sine is shifted by
    // its number, so no two have the same shape. Stepping x by 0.15 from -2.2 gives 30 points a
    // stroke, the last at about 2.15.
    for (int s = 0; s < 10; ++s) {
      std::vector<Vector2> points;
      const float y = -0.6f + 0.18f * static_cast<float>(s);
      for (float x = -2.2f; x <= 2.2f; x += 0.15f)
        points.push_back({x, y + 0.25f * std::sin(x * 1.7f + static_cast<float>(s))});
      StrokeThrough(points);
    }
    DropWheelAt({-1.6f, -1.2f});
    DropWheelAt({1.6f, -1.2f});
    // Reads the design back from the car as drawn, so the tests work on what the workshop really
    // made and not on the points above.
    return game::CarCapture::Of(*massive->Car);
  }

  // The car of `design` built under a root of its own, far from the others.
  game::CarParts Build(const CarDesign& design, float x) {
    // The root gets its body before the build, as the strokes and wheels are built under it and
    // the caller reads that body's mass figures. Height 40 keeps it clear of the workshop.
    GameObject* root = GameObject::Create("Root" + std::to_string(x));
    root->AddComponent<platform::Rigidbody2D>();
    root->transform()->SetPosition({x, 40.0f, 0.0f});
    return game::CarBuilder::Build(design, *root->transform(), save->Look());
  }

  void ExpectSameBodies(const CarDesign& a, const CarDesign& b) {
    // The roots stand at x = 100 and x = 200, so both cars exist at once without touching, and the
    // second is compared with the first moved by 100.
    const game::CarParts p = Build(a, 100.0f), q = Build(b, 200.0f);
    Step();
    ASSERT_EQ(p.strokes.size(), q.strokes.size());
    ASSERT_EQ(p.wheels.size(), q.wheels.size());
    // The wheels are counted against the design too, as two builds that each lost the same wheel
    // would still agree with each other.
    ASSERT_EQ(p.wheels.size(), a.wheels.size());
    for (std::size_t i = 0; i < p.strokes.size(); ++i) {
      auto* s = p.strokes[i]->GetComponent<platform::PolygonCollider2D>();
      auto* t = q.strokes[i]->GetComponent<platform::PolygonCollider2D>();
      const std::vector<Vector2> ps = s->GetPath(0), qs = t->GetPath(0);
      ASSERT_EQ(ps.size(), qs.size());
      for (std::size_t k = 0; k < ps.size(); ++k) EXPECT_TRUE(Near(ps[k], qs[k]));
      // Rounding a point could change how an outline is split into physics shapes even while its
      // points stay close, so the number of shapes is compared as well.
      EXPECT_EQ(s->shapeCount(), t->shapeCount()) << "stroke " << i;
    }
    const Vector2 shift{100.0f, 0.0f};
    EXPECT_TRUE(Near(p.body->worldCenterOfMass() + shift, q.body->worldCenterOfMass(), 0.01f));
    // The tolerance is relative, two percent of the first car's inertia, as rounding the outline
    // shifts the inertia a little in proportion to its size.
    EXPECT_NEAR(p.body->inertia(), q.body->inertia(), 0.02f * p.body->inertia());
    for (std::size_t i = 0; i < p.wheels.size(); ++i) {
      // Much tighter than for the strokes: wheels travel in the code without rounding, so only
      // float error from the distant roots is allowed. The anchors below must match exactly.
      EXPECT_TRUE(Near(Vector2(p.wheels[i]->transform()->position()) + shift,
                       Vector2(q.wheels[i]->transform()->position()), 1e-4f));
      EXPECT_EQ(p.wheels[i]->GetComponent<platform::WheelJoint2D>()->connectedAnchor(),
                q.wheels[i]->GetComponent<platform::WheelJoint2D>()->connectedAnchor());
    }
  }

  // Listed before and after an action, so that a file left behind by a refused car is noticed.
  std::vector<std::string> Files() const { return platform::DataFolder::List(); }

  game::Save* save = nullptr;
  game::Massive* massive = nullptr;
};

TEST_F(CarCodeTest, ARoundTripGivesTheSameDesignAndTheSameBodies) {
  // One car comes from stored files and one is drawn live, so strokes of both origins pass through
  // the code.
  for (const CarDesign& design : {OldTruck(), DrawTenStrokeCar()}) {
    const std::string code = CarCode::Write(design, "truck");
    EXPECT_TRUE(code.starts_with("kraylo1:"));
    std::string why;
    const std::optional<CarCode::Shared> back = CarCode::Read(code, kDesigns, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->name, "truck");
    ExpectSameDesign(design, back->design);
    ExpectSameBodies(design, back->design);
  }
}

TEST_F(CarCodeTest, ATenStrokeCarFitsAChatMessage) {
  const CarDesign car = DrawTenStrokeCar();
  ASSERT_EQ(car.strokes.size(), 10u);
  ASSERT_EQ(car.wheels.size(), 2u);
  std::size_t pairs = 0;
  // Two vertices make one pair across the ribbon, the spare pair at the end included.
  for (const Car& stroke : car.strokes) pairs += stroke.v.size() / 2;
  const std::string code = CarCode::Write(car, "a car of ten strokes");
  std::cout << "ten strokes, " << pairs << " vertex pairs: " << code.size() << " characters\n";
  // Without this floor the length limit below could pass merely because the drawing helper had
  // come to make very short strokes.
  EXPECT_GT(pairs, 250u) << "strokes as long as a player draws them";
  EXPECT_LT(code.size(), 2000u);
}

TEST_F(CarCodeTest, ACodeCarriesItsNameCleanedAsATypedName) {
  const std::optional<CarCode::Shared> back =
      CarCode::Read(CarCode::Pack(Lines(1, 1, {kSketch, kWheel}, "../my|car\x01")), kDesigns);
  ASSERT_TRUE(back);
  // The dots, the slash, the bar and the control character are dropped. The name ends up in file
  // names and in the saved list, where the bar closes each entry.
  EXPECT_EQ(back->name, "mycar");
  ASSERT_EQ(back->design.strokes.size(), 1u);
  EXPECT_EQ(back->design.strokes[0].clr, (platform::Color32{200, 40, 40, 255}));
  // Three points, the first leading in: two pairs laid, and the ribbon's
  // pair of zeros.
  EXPECT_EQ(back->design.strokes[0].v.size(), 6u);
  const Car& stroke = back->design.strokes[0];
  // The newest pair stands at the front of the vertices, so the middle of the first two is the
  // last point of the sketch.
  const Vector3 newest = (stroke.v[0] + stroke.v[1]) * 0.5f;
  EXPECT_NEAR(newest.x, 1.2f, 1e-5f);
  EXPECT_NEAR(newest.y, 0.52f, 1e-5f);
  EXPECT_NEAR((stroke.v[1] - stroke.v[0]).magnitude(), 0.12f, 1e-5f);
  EXPECT_EQ(stroke.v[0].z, -1.0f);
  EXPECT_EQ(stroke.z, 5.0f);
}

TEST_F(CarCodeTest, EveryCharacterChangedAndEveryCutIsRefused) {
  const std::string code = CarCode::Write(OldTruck(), "truck");
  // Shows that the untouched code is accepted, so the refusals below come from the change alone.
  ASSERT_TRUE(CarCode::Read(code, kDesigns));
  for (std::size_t i = 0; i < code.size(); ++i) {
    for (char other : {'A', '-'}) {
      std::string changed = code;
      // When the character already is the one to be written, 'B' goes in instead, so the text
      // differs from the good code at every position, the prefix included.
      changed[i] = changed[i] == other ? 'B' : other;
      EXPECT_FALSE(CarCode::Read(changed, kDesigns)) << "character " << i;
    }
  }
  // Runs from the empty text to the code lacking only its last character.
  for (std::size_t n = 0; n < code.size(); ++n)
    EXPECT_FALSE(CarCode::Read(code.substr(0, n), kDesigns)) << "cut at " << n;
}

TEST_F(CarCodeTest, ABadCodePastedSaysSoAndAddsNoCar) {
  const std::string good = CarCode::Write(OldTruck(), "truck");
  std::string changed = good;
  changed[good.size() / 2] = changed[good.size() / 2] == 'x' ? 'y' : 'x';
  // One stroke more than allowed, each of them sound by itself, so only their number can be
  // refused.
  std::vector<std::string> tooMany(game::kMaxCarStrokes + 1, kSketch);
  std::string outOfTheWorld = kSketch;
  // Replaces just the first point. In hundredths, 2000000 puts the stroke at x = 20000.
  outOfTheWorld.replace(outOfTheWorld.find("100,50"), 6, "2000000,50");
  std::string longStroke = "{\"p\":[0,0";
  // With N for the limit, N / 2 steps after the first point lay N / 2 pairs, and the spare pair of
  // zeros brings an even N to N + 2 vertices, just over it.
  for (std::size_t i = 0; i < game::kMaxRecordElements / 2; ++i) longStroke += ",1,0";
  longStroke += R"(],"w":120,"c":[1,2,3,255],"z":1.0,"d":0.0})";
  std::string noSuchDesign = kWheel;
  noSuchDesign.replace(noSuchDesign.find("\"id\":1"), 6, "\"id\":99");
  // The cases made with Pack are properly wrapped, so they get past the outer checks and must be
  // refused for what is inside. The others fail on the text itself. The bomb is 64 MiB of
  // newlines, which pack into very little, and the last case exceeds kMaxCodeChars by the length
  // of the prefix.
  struct Case {
    const char* what;
    std::string clipboard;
  } cases[] = {
      {"an empty clipboard", ""},
      {"only spaces", " \n "},
      {"some text", "hello there"},
      {"one character changed", changed},
      {"cut short", good.substr(0, good.size() - 9)},
      {"another version", CarCode::Pack(Lines(1, 1, {kSketch, kWheel}), 2)},
      {"another prefix", "kraylo2:" + good.substr(CarCode::kPrefix.size())},
      {"more strokes than a car may have", CarCode::Pack(Lines(tooMany.size(), 0, tooMany))},
      {"a stroke beyond the world", CarCode::Pack(Lines(1, 0, {outOfTheWorld}))},
      {"a stroke longer than a car file holds", CarCode::Pack(Lines(1, 0, {longStroke}))},
      {"a wheel of no design", CarCode::Pack(Lines(0, 1, {noSuchDesign}))},
      {"a head that counts wrong", CarCode::Pack(Lines(2, 1, {kSketch, kWheel}))},
      {"a stroke that is no sketch", CarCode::Pack(Lines(1, 0, {kWheel}))},
      {"a decompression bomb", CarCode::Pack(std::string(64u << 20, '\n'))},
      {"too long to read", "kraylo1:" + std::string(CarCode::kMaxCodeChars, 'A')},
  };
  game::CarCodes* codes = OpenGarage();
  ASSERT_TRUE(codes);
  platform::Text* message = codes->message.get();
  ASSERT_TRUE(message);
  for (const Case& c : cases) {
    const std::string before =
        game::StoredPreferences::GetString(game::StoredPreferences::kSavedCars);
    const std::vector<std::string> files = Files();
    // Cleared for each case, or the message of the case before would pass for this one.
    message->text.clear();
    platform::Input::SetClipboard(c.clipboard);
    codes->Paste();
    Step();
    // One message serves every kind of failure, and neither the saved list nor the data folder may
    // change.
    EXPECT_EQ(message->text, game::Localization::CarCode::notACode) << c.what;
    EXPECT_TRUE(message->gameObject()->activeSelf()) << c.what;
    EXPECT_EQ(game::StoredPreferences::GetString(game::StoredPreferences::kSavedCars), before)
        << c.what;
    EXPECT_EQ(Files(), files) << c.what;
  }
  // The message goes after a while.
  Steps(60 * 4);
  // The 240 frames stepped above are enough for the message to run out by itself.
  EXPECT_FALSE(message->gameObject()->activeSelf());
}

TEST_F(CarCodeTest, ACarThatDoesNotLoadWholeIsNotShared) {
  game::CarCodes* codes = OpenGarage();
  ASSERT_TRUE(codes);
  // Three ways to fail: "1_gone" has no files at all, "2_bad" has a stroke file that cannot be
  // read, and "3_lost" has an empty stroke file and no wheel file.
  ASSERT_TRUE(platform::DataFolder::WriteFile("2_bad_car.wh", "not a stroke\n"));
  ASSERT_TRUE(platform::DataFolder::WriteFile("2_bad_wheels.wh", ""));
  ASSERT_TRUE(platform::DataFolder::WriteFile("3_lost_car.wh", ""));
  for (const char* E : {"1_gone", "2_bad", "3_lost"}) {
    // Set again for each car, so an overwritten clipboard is pinned on the right one. A refused
    // share must leave the player's own text there.
    platform::Input::SetClipboard("what the player copied");
    codes->Share(E);
    EXPECT_EQ(codes->message->text, game::Localization::CarCode::cannotShare) << E;
    EXPECT_EQ(platform::Input::clipboard(), "what the player copied") << E;
  }
}

TEST_F(CarCodeTest, AMessageGoesWithTheGarageWindow) {
  game::CarCodes* codes = OpenGarage();
  ASSERT_TRUE(codes);
  // An empty clipboard is the simplest way to bring the message up.
  platform::Input::SetClipboard("");
  codes->Paste();
  Step();
  ASSERT_TRUE(codes->message->gameObject()->activeSelf());
  // Closing is played by switching the object off and on, with no frame between, so the message
  // cannot have run out by time.
  codes->gameObject()->SetActive(false);
  codes->gameObject()->SetActive(true);
  EXPECT_FALSE(codes->message->gameObject()->activeSelf()) << "not said again on a new visit";
}

TEST_F(CarCodeTest, AGoodCodePastedIsKeptWithAPictureOfTheSaveSize) {
  game::CarCodes* codes = OpenGarage();
  ASSERT_TRUE(codes);
  platform::Input::SetClipboard(CarCode::Write(OldTruck(), "truck"));
  codes->Paste();
  Step();
  EXPECT_EQ(codes->message->text, game::Localization::CarCode::added);
  // An entry is a number, an underscore and the name, closed by a bar. The same "1_truck" begins
  // the names of the stroke, wheel and picture files read below.
  EXPECT_EQ(game::StoredPreferences::GetString(game::StoredPreferences::kSavedCars), "1_truck|");
  CarDesign kept;
  ASSERT_EQ(game::CarStore::ReadStrokeFile("1_truck_car.wh", kept), CarDesign::Read::Whole);
  ASSERT_EQ(game::CarStore::ReadWheelFile("1_truck_wheels.wh", kDesigns, kept),
            CarDesign::Read::Whole);
  // Read back from the stored files, so this covers the whole way from code to disk, not just the
  // decoding.
  ExpectSameDesign(OldTruck(), kept);
  const auto picture =
      game::IMG2Sprite::LoadTexture(platform::DataFolder::PathOf("1_truck.png").string());
  ASSERT_TRUE(picture);
  // Asks the save code for the area at a 1280 by 720 view instead of fixing numbers here, so the
  // picture must match what saving a car would give.
  const game::Save::Area area = game::Save::CaptureArea(1280.0f / 720.0f, 1280, 720);
  EXPECT_EQ(picture->width(), area.width);
  EXPECT_EQ(picture->height(), area.height);
  // The car is in it: each stroke shows in its own colour.
  for (const Car& stroke : kept.strokes) {
    int inColour = 0;
    for (int y = 0; y < picture->height(); ++y)
      for (int x = 0; x < picture->width(); ++x) {
        const platform::Color32 c = picture->GetPixel32(x, y);
        // The three channel differences may add up to 6, which allows for small rounding in
        // drawing and storing the picture. Over 40 such pixels are asked of each stroke, so a few
        // stray matches do not count as the stroke being visible.
        if (std::abs(c.r - stroke.clr.r) + std::abs(c.g - stroke.clr.g) +
                std::abs(c.b - stroke.clr.b) <=
            6)
          ++inColour;
      }
    EXPECT_GT(inColour, 40) << "a stroke of colour " << int(stroke.clr.r) << ","
                            << int(stroke.clr.g) << "," << int(stroke.clr.b);
  }
}

}  // namespace
