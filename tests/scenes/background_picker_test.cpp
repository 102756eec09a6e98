// The background colour picker in the endless scene's background window:
// there only once bought, its Apply and Default storing the colour and
// putting it on the camera in place of the picture, the next scene starting
// with it, and its place on screens of three shapes.
#include <gtest/gtest.h>

#include "base/coin_purse.h"
#include "base/settings.h"
#include "base/stored_preferences.h"
#include "common/workshop_scene_world.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "scenes/workshop_scene.h"
#include "shell/background_color_picker.h"
#include "shell/change_background.h"

namespace {

using game::BackgroundColorPicker;
using game::ChangeBackground;
using game::StoredPreferences;
using platform::Color;
using platform::GameObject;

constexpr char kWindow[] = "Canvas/BackgroundWindow";
constexpr char kPicker[] = "Canvas/BackgroundWindow/ColorPicker";
constexpr char kLocked[] = "Canvas/BackgroundWindow/ColorLocked";

class BackgroundPickerTest : public testing_support::WorkshopSceneWorld {
 protected:
  void LoadPlayScene() override {
    // No address at all: the look for a connection fails at once, offline.
    game::Settings::current().probeUrl = "";
    WorkshopSceneWorld::LoadPlayScene();
  }
  void Reload() {
    LoadPlayScene();
    Step();
  }
  static void Buy() {
    StoredPreferences::SetString(StoredPreferences::kBackground, StoredPreferences::kBackground);
  }
  void Open() {
    Click("Canvas/TwoCanvas/BackgroundMenu");
    Steps(30);
    ASSERT_TRUE(IsShown(kWindow));
    if (IsShown(std::string(kWindow) + "/NoConnection"))
      Click(std::string(kWindow) + "/NoConnection/Panel/OK");
  }
  static BackgroundColorPicker& Picker() {
    return *GameObject::Find(kWindow)->GetComponent<BackgroundColorPicker>();
  }
  static platform::Camera& Cam() { return *platform::Camera::main(); }
  static Color Stored() {
    const auto c = StoredPreferences::GetBackgroundColour();
    EXPECT_TRUE(c.has_value());
    return c ? Color(c->r, c->g, c->b, c->a) : Color();
  }
  static bool PictureShown() {
    return Cam().gameObject()->GetComponent<ChangeBackground>()->background->activeSelf();
  }
};

TEST_F(BackgroundPickerTest, ThePickerIsThereOnlyWhileTheExtraIsBought) {
  Open();
  EXPECT_FALSE(IsShown(kPicker));
  EXPECT_TRUE(IsShown(kLocked));
  StoredPreferences::SetString(StoredPreferences::kBackground, "true");
  Step();
  EXPECT_FALSE(IsShown(kPicker));
  // Bought from the window itself: it is there at once.
  game::CoinPurse::Pay(300);
  Click(std::string(kLocked) + "/Buy");
  EXPECT_EQ(StoredPreferences::GetString(StoredPreferences::kBackground), "background");
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCoins), 50);
  EXPECT_TRUE(IsShown(kPicker));
  EXPECT_FALSE(IsShown(kLocked));
}

TEST_F(BackgroundPickerTest, ApplyAndDefaultPutTheColourOnTheCameraAndStoreIt) {
  Buy();
  Open();
  ASSERT_TRUE(PictureShown());
  const std::string picker = kPicker;
  ChangeBackground::backgroundChanged = true;
  const Color chosen(0.2f, 0.4f, 0.6f, 0.8f);
  Picker().red->SetValue(chosen.r);
  Picker().green->SetValue(chosen.g);
  Picker().blue->SetValue(chosen.b);
  Picker().alpha->SetValue(chosen.a);
  Click(picker + "/Apply");
  EXPECT_EQ(Cam().backgroundColor, chosen);
  EXPECT_EQ(Stored(), chosen);
  EXPECT_FALSE(PictureShown());
  EXPECT_FALSE(ChangeBackground::backgroundChanged);

  // The next workshop starts with the colour, and without the picture.
  Reload();
  EXPECT_EQ(Cam().backgroundColor, chosen);
  EXPECT_FALSE(PictureShown());
  Open();
  EXPECT_FLOAT_EQ(Picker().blue->value(), chosen.b);

  Click(picker + "/Default");
  EXPECT_EQ(Cam().backgroundColor, BackgroundColorPicker::kDefault);
  EXPECT_EQ(Stored(), BackgroundColorPicker::kDefault);
  EXPECT_FLOAT_EQ(Picker().green->value(), BackgroundColorPicker::kDefault.g);
  EXPECT_FALSE(PictureShown());
}

// The picker's top left corner keeps the same share of the screen that its
// start position has of the reference screen for that shape.
TEST_F(BackgroundPickerTest, TheWorkshopPlacesThePickerForTheScreensShape) {
  struct Case {
    int w, h;
    platform::Vector2 start, reference;
  };
  const Case cases[] = {
      {1024, 800, {168.52f, 184.9f}, {1024, 800}},  // 1.28
      {1280, 720, {148.4f, 143.3f}, {854, 480}},    // 1.78
      {2400, 1000, {148.4f, 143.3f}, {950, 480}},   // 2.4
  };
  Buy();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    platform::Screen::SetSize(c.w, c.h);
    Reload();
    Open();
    EXPECT_EQ(Picker().startPosition, c.start);
    EXPECT_EQ(Picker().referenceSize, c.reference);
    const platform::Rect r =
        GameObject::Find(kPicker)->GetComponent<platform::RectTransform>()->screenRect();
    EXPECT_NEAR(r.xMin(), c.start.x / c.reference.x * static_cast<float>(c.w), 1.0f);
    EXPECT_NEAR(r.yMax(), (1.0f - c.start.y / c.reference.y) * static_cast<float>(c.h), 1.0f);
  }
}

}  // namespace
