// The garage in the workshop scene, as a player's mouse works it: build a
// car, keep it under a name with its picture, change it, and bring the kept
// one back from the garage; take an entry off the list. None of these
// presses may leave a stroke behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/offscreen.h"
#include "common/png_bytes.h"
#include "common/workshop_scene_world.h"
#include "garage/garage_pictures.h"
#include "garage/save.h"
#include "garage/saved_car.h"
#include "platform/core/game_object.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/picture_decode.h"
#include "platform/render/render_system.h"
#include "platform/storage/data_folder.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "stroke/example_class.h"
#include "workshop/massive.h"

namespace {

using game::Massive;
using game::StoredPreferences;
using platform::GameObject;
using platform::ScriptedInput;
using platform::Transform;
using platform::Vector2;

constexpr const char* kSave = "Canvas/TwoCanvas/clr/Save";
constexpr const char* kGarage = "Canvas/TwoCanvas/clr/Garage";
constexpr const char* kEntry = "Canvas/GarageWindow/Cars/Viewport/Content/SavedCar";

class GarageSceneTest : public testing_support::WorkshopSceneWorld {
 protected:
  void SetUp() override {
    WorkshopSceneWorld::SetUp();
    std::string error;
    render = testing_support::AddOffscreenRenderer(*engine, 1280, 720, error);
    ASSERT_NE(render, nullptr) << error;
    massive = platform::Camera::main()->gameObject()->GetComponent<Massive>();
    save = GameObject::Find("Save_manager")->GetComponent<game::Save>();
    // Pictures are read in the frame that shows them, as in a headless run.
    pictures =
        save->content->parent()->parent()->gameObject()->GetComponent<game::GaragePictures>();
    ASSERT_NE(pictures, nullptr);
    pictures->waitForPictures = true;
    Step();
  }

  // A body of two strokes on two wheels.
  void BuildCar() {
    std::vector<Vector2> floor, roof;
    for (int i = 0; i <= 16; ++i) floor.push_back({-2.0f + 0.25f * static_cast<float>(i), -0.8f});
    for (int i = 0; i <= 8; ++i) roof.push_back({-1.0f + 0.25f * static_cast<float>(i), 0.2f});
    StrokeThrough(floor);
    StrokeThrough(roof);
    DropWheelAt({-1.6f, -1.3f});
    DropWheelAt({1.6f, -1.3f});
    ASSERT_EQ(massive->wheels.size(), 2u);
  }

  // What the car is: vertex count and colour of each stroke, in order, and
  // where its wheels hang on the body.
  struct Look {
    std::vector<std::pair<int, platform::Color32>> strokes;
    std::vector<Vector2> wheels;
    bool operator==(const Look&) const = default;
  };
  Look CarLook() const {
    Look look;
    for (Transform* t : massive->Car->children()) {
      GameObject* go = t->gameObject();
      if (go->destroyMarked() || go->GetComponent<platform::WheelJoint2D>()) continue;
      const int vertices = go->GetComponent<platform::MeshFilter>()->mesh()->vertexCount();
      const platform::Color c = go->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color;
      look.strokes.emplace_back(vertices, platform::Color32(c));
    }
    for (GameObject* w : GameObject::FindGameObjectsWithTag("Player"))
      if (!w->destroyMarked())
        look.wheels.push_back(w->GetComponent<platform::WheelJoint2D>()->connectedAnchor());
    return look;
  }
  std::size_t Strokes() const { return GameObject::FindGameObjectsWithTag("trail").size(); }
  bool Shown(const std::string& path) const {
    GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
  }
  game::ExampleClass* Pen() const { return game::ExampleClass::instance.get(); }
  // A press in the middle of the screen would reach the car pen: the pen is
  // there and no window or control claims the press.
  bool PenDraws() const {
    const platform::EventSystem* events = platform::EventSystem::current();
    const platform::Vector2 middle(640.0f, 360.0f);
    return Pen() && Pen()->enabled() && Pen()->gameObject()->activeInHierarchy() && events &&
           events->RaycastTop(middle) == nullptr;
  }
  static platform::DecodedPicture Decoded(const std::string& file) {
    const std::optional<std::string> bytes = platform::DataFolder::ReadFile(file);
    std::string problem;
    std::optional<platform::DecodedPicture> picture;
    if (bytes)
      picture = platform::DecodePicture(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                        bytes->size(), problem);
    EXPECT_TRUE(picture) << file << ": " << problem;
    return picture ? *picture : platform::DecodedPicture{};
  }
  void Type(const std::string& text) {
    ScriptedInput::Text(text);
    Step();
  }

  platform::RenderSystem* render = nullptr;
  Massive* massive = nullptr;
  game::Save* save = nullptr;
  game::GaragePictures* pictures = nullptr;
};

TEST_F(GarageSceneTest, ACarKeptUnderANameComesBackFromTheGarage) {
  BuildCar();
  const Look built = CarLook();
  const std::size_t strokes = Strokes();
  const std::vector<std::string> log = Massive::eventLogger;

  // "Save": the picture is taken and the save window opens; the pen is away.
  Click(kSave);
  ASSERT_TRUE(Shown("Canvas/SaveWindow"));
  ASSERT_NE(save->tex, nullptr);
  EXPECT_EQ(save->tex->width(), 1033);
  EXPECT_EQ(save->tex->height(), 553);
  EXPECT_EQ(save->screenArea->sprite->texture(), save->tex) << "the preview shows the picture";
  EXPECT_FALSE(PenDraws());

  Click("Canvas/SaveWindow/CarName");
  Type("truck");
  EXPECT_EQ(save->carName->text(), "truck");
  Click("Canvas/SaveWindow/SaveConfirm");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "1_truck|");
  for (const char* file : {"1_truck_car.wh", "1_truck_wheels.wh", "1_truck.png"})
    EXPECT_TRUE(platform::DataFolder::Exists(file)) << file;
  // The picture taken is kept whole; beside it goes the small one the garage
  // shows, the same picture shrunk to the size of an entry's.
  EXPECT_EQ(Decoded("1_truck.png").width, 1033);
  const platform::DecodedPicture small = Decoded("1_truck.thumb.png");
  EXPECT_EQ(small.width, 340);
  EXPECT_EQ(small.height, 182);
  EXPECT_EQ(small.pixels,
            platform::ShrinkPixels(save->tex->GetPixels32(), 1033, 553, 340, 182).pixels);
  EXPECT_TRUE(Shown("Canvas/SaveWindow")) << "confirming leaves the window open";
  Click("Canvas/SaveWindow/Close");
  EXPECT_FALSE(Shown("Canvas/SaveWindow"));
  Step();
  EXPECT_TRUE(PenDraws()) << "closed, the pen draws again";
  EXPECT_EQ(Strokes(), strokes) << "no press on the save window drew";
  EXPECT_EQ(Massive::eventLogger, log);

  // The car changes; the garage brings the kept one back.
  StrokeThrough({{-1, 1}, {0, 1.2f}, {1, 1}});
  ASSERT_NE(CarLook(), built);
  Click(kGarage);
  ASSERT_TRUE(Shown("Canvas/GarageWindow"));
  EXPECT_FALSE(Shown("Canvas/GarageWindow/Cars/Viewport/Empty"));
  GameObject* entry = GameObject::Find(kEntry);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->transform()->Find("Name")->gameObject()->GetComponent<platform::Text>()->text,
            "truck");
  const auto& thumb =
      entry->transform()->Find("Screen")->gameObject()->GetComponent<platform::Image>()->sprite;
  ASSERT_NE(thumb, nullptr) << "the entry shows the car's picture";
  EXPECT_EQ(thumb->texture()->GetPixels32(), small.pixels) << "at the size shown";

  Click(kEntry);
  EXPECT_FALSE(Shown("Canvas/GarageWindow")) << "loading closes the garage";
  Step();
  EXPECT_EQ(CarLook(), built);
  EXPECT_EQ(massive->wheels.size(), 2u);
  EXPECT_EQ(StoredPreferences::GetString("car_name"), "1_truck");
  EXPECT_TRUE(PenDraws()) << "a loaded car brings the pen back";
  EXPECT_EQ(Strokes(), built.strokes.size()) << "the press on the entry drew nothing";
}

TEST_F(GarageSceneTest, AnEntrysDeleteButtonTakesItOffWithoutLoadingIt) {
  BuildCar();
  Click(kSave);
  Click("Canvas/SaveWindow/SaveConfirm");
  Click("Canvas/SaveWindow/SaveConfirm");  // a second car, from the same picture
  Click("Canvas/SaveWindow/Close");
  ASSERT_EQ(StoredPreferences::GetString("savedCars"), "1_name|2_name|");
  StrokeThrough({{-1, 1}, {0, 1.2f}, {1, 1}});
  const Look changed = CarLook();

  Click(kGarage);
  Click(std::string(kEntry) + "/Delete");
  EXPECT_EQ(StoredPreferences::GetString("savedCars"), "2_name|");
  EXPECT_TRUE(Shown("Canvas/GarageWindow")) << "a delete leaves the garage open";
  EXPECT_EQ(CarLook(), changed) << "no car was loaded";
  GameObject* left = GameObject::Find(kEntry);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetComponent<game::savedCar>()->EntryName(), "2_name");

  Click("Canvas/GarageWindow/Close");
  EXPECT_FALSE(Shown("Canvas/GarageWindow"));
  Step();
  EXPECT_TRUE(PenDraws());
  EXPECT_EQ(CarLook(), changed) << "no press on the garage drew";
}

// A thumbnail file of a hundred kilobytes can declare a picture of gigabytes;
// decoded, it took the game down. It is refused before decoding, and the
// garage shows that entry with the placeholder, as for a damaged file.
TEST_F(GarageSceneTest, AThumbnailDeclaringAGiantPictureShowsThePlaceholderAndTheGarageOpens) {
  const std::vector<std::uint8_t> giant = testing_support::PngDeclaring(30000, 30000, 100000);
  const std::vector<std::uint8_t> fine = testing_support::PngDeclaring(40, 20, 20 * (1 + 3 * 40));
  ASSERT_TRUE(
      platform::DataFolder::WriteFile("1_big.png", std::string(giant.begin(), giant.end())));
  ASSERT_TRUE(platform::DataFolder::WriteFile("2_ok.png", std::string(fine.begin(), fine.end())));
  StoredPreferences::SetString("savedCars", "1_big|2_ok|");
  save->LoadAllCars();

  Click(kGarage);
  Steps(3);
  ASSERT_TRUE(Shown("Canvas/GarageWindow"));
  std::vector<std::pair<std::string, bool>> shown;
  for (Transform* t :
       GameObject::Find("Canvas/GarageWindow/Cars/Viewport/Content")->transform()->children()) {
    GameObject* entry = t->gameObject();
    if (entry->destroyMarked() || !entry->GetComponent<game::savedCar>()) continue;
    const auto& sprite =
        entry->transform()->Find("Screen")->gameObject()->GetComponent<platform::Image>()->sprite;
    shown.emplace_back(
        entry->transform()->Find("Name")->gameObject()->GetComponent<platform::Text>()->text,
        sprite && sprite != pictures->Placeholder());
  }
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{{"big", false}, {"ok", true}}));
  EXPECT_TRUE(testing_support::LogContains("declares 30000x30000 pixels"));
}

TEST_F(GarageSceneTest, SavingWithoutWheelsShowsTheErrorAndDrawsNothing) {
  StrokeThrough({{-2, 0}, {-1, 0}, {0, 0}});
  const std::size_t strokes = Strokes();
  Click(kSave);
  Steps(20);  // the error window opens in real time
  EXPECT_TRUE(massive->error->activeSelf());
  EXPECT_EQ(
      massive->error->transform()->Find("Text")->gameObject()->GetComponent<platform::Text>()->text,
      "Use at least one wheel!");
  EXPECT_FALSE(Shown("Canvas/SaveWindow"));
  EXPECT_EQ(save->tex, nullptr);
  // The error window lies over the middle now; the pen itself was never put away.
  EXPECT_TRUE(Pen()->enabled() && Pen()->gameObject()->activeInHierarchy());
  EXPECT_EQ(Strokes(), strokes) << "the press on Save drew nothing";
}

TEST_F(GarageSceneTest, TheThumbnailIsTheScreenWithoutTheInterface) {
  BuildCar();
  Click(kSave);
  ASSERT_NE(save->tex, nullptr);
  const game::Save::Area a = game::Save::CaptureArea(1280.0f / 720.0f, 1280, 720);
  ASSERT_EQ(save->tex->width(), a.width);

  // The same view drawn again without the interface.
  GameObject* canvas = GameObject::Find("Canvas");
  Step();
  const Vector2 icon = At(kSave);
  const platform::Color32 withInterface =
      testing_support::ReadPixel(*render, static_cast<int>(icon.x), static_cast<int>(icon.y));
  canvas->SetActive(false);
  Step();
  int compared = 0;
  for (int y = 0; y < a.height && a.y + y < 720; y += 37)
    for (int x = 0; x < a.width; x += 41) {
      const platform::Color32 screen = testing_support::ReadPixel(*render, a.x + x, a.y + y);
      const platform::Color32 picture = save->tex->GetPixel32(x, y);
      ASSERT_EQ(picture, (platform::Color32{screen.r, screen.g, screen.b, 255})) << x << "," << y;
      ++compared;
    }
  EXPECT_GT(compared, 300);
  // The tool bar lies inside the rectangle: shown, it would have been in the picture.
  const platform::Color32 there =
      save->tex->GetPixel32(static_cast<int>(icon.x) - a.x, static_cast<int>(icon.y) - a.y);
  EXPECT_NE(there, withInterface);
  canvas->SetActive(true);
}

}  // namespace
