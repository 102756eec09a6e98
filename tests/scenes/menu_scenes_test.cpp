// The menu scenes built as the app builds them: their texts come from the
// catalogue and the settings, and the credits' link opens the game's page.
#include "scenes/menu_scenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/settings.h"
#include "common/recording_opener.h"
#include "common/world.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/services/application.h"
#include "platform/ui/rect_transform.h"

namespace {

// Drives menu scenes in a test world with an input system, so a test can load a scene, read its
// texts by path and press its controls. The screen size is set before a scene loads, and a click
// aims at a control's centre on that screen. Tests change the shared settings in place, so
// teardown resets them for the next test.
class MenuScenesTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(1280, 720);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
  }
  void TearDown() override {
    game::Settings::ResetShared();
    World::TearDown();
  }
  // A path that finds nothing ends only this helper; the calling test runs on. The object found
  // must carry a RectTransform.
  void Click(const std::string& path) {
    platform::GameObject* go = platform::GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    const platform::Vector2 at = go->GetComponent<platform::RectTransform>()->centerOnScreen();
    platform::ScriptedInput::PointerDown(at);
    // Press and release get a step each, so the pointer is down for one step before it goes up.
    Step();
    platform::ScriptedInput::PointerUp();
    Step();
  }
};

TEST_F(MenuScenesTest, TheCreditsShowTheSettingsNameAndAddressAndLinkToThePage) {
  game::Settings& s = game::Settings::current();
  // Filled in before the scene is loaded, so its builder already finds these values.
  s.developerName = "Ada Byron";
  s.contactEmail = "ada@example.org";
  s.linkUrl = "https://example.org/kraylo";
  LoadScene(&game::BuildCreatorsScene, 1);
  Step();
  EXPECT_EQ(TextAt("Canvas/Title"), "KRAYLO");
  EXPECT_EQ(TextAt("Canvas/Description"), "Developer: Ada Byron \nEmail: ada@example.org");
  EXPECT_EQ(TextAt("Canvas/Link/Text"), "https://example.org/kraylo");
  // Must exist before the click, to record what the link opens.
  const testing_support::RecordingOpener opener(dataDir);
  Click("Canvas/Link");
  EXPECT_EQ(opener.Recorded(), "1\nhttps://example.org/kraylo\n");
}

TEST_F(MenuScenesTest, TheMenusShowTheCatalogueTexts) {
  const struct {
    void (*build)();
    int index;
    const char* path;
    const char* text;
  } cases[] = {
      {&game::BuildTitleScene, 0, "Canvas/Title", "KRAYLO"},
      {&game::BuildTitleScene, 0, "Canvas/Play/Text", "PLAY"},
      {&game::BuildTitleScene, 0, "Canvas/Creators/Text", "CREATORS"},
      {&game::BuildTitleScene, 0, "Canvas/Exit/Text", "EXIT"},
      {&game::BuildModeSelectScene, 2, "Canvas/Title", "SELECT   MODE"},
      {&game::BuildModeSelectScene, 2, "Canvas/Levels/Text", "LEVELS"},
      {&game::BuildModeSelectScene, 2, "Canvas/Endless/Text", "ENDLESS"},
  };
  // Each row loads its scene afresh, and a wrong text does not stop the later rows.
  for (const auto& c : cases) {
    LoadScene(c.build, c.index);
    Step();
    EXPECT_EQ(TextAt(c.path), c.text) << c.path;
  }
}

}  // namespace
