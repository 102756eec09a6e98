// The level picker: which levels its lock rule opens, and a pick played
// through as a player does it, from the picker's button to the designed
// levels begun on the picked level.
#include "scenes/level_picker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "levels/level_choice.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "scenes/designed_levels_scene.h"

namespace {

using game::LevelChoice;
using game::StoredPreferences;
using platform::GameObject;

// The cells in a line: a level's stars, or "x" where it is locked.
std::string Shown(const std::vector<LevelChoice::Cell>& cells) {
  std::string out;
  for (const LevelChoice::Cell& c : cells) {
    if (!out.empty()) out += ' ';
    out += c.open ? std::to_string(c.stars) : "x";
  }
  return out;
}

std::vector<int> Numbers(int first, int last) {
  std::vector<int> n;
  for (int i = first; i <= last; ++i) n.push_back(i);
  return n;
}

TEST(LevelChoiceCells, OpensUpToOnePastTheFurthestFinished) {
  struct Case {
    const char* what;
    std::vector<int> numbers;
    std::map<int, int> finished;
    int reached;
    const char* shown;
  };
  const Case cases[] = {
      {"nothing finished: the first only", Numbers(1, 5), {}, 1, "0 x x x x"},
      {"level 3 with 2 stars opens 1 to 4", Numbers(1, 5), {{3, 2}}, 1, "0 0 2 0 x"},
      {"earlier finishes keep their stars", Numbers(1, 5), {{1, 3}, {2, 1}}, 1, "3 1 0 x x"},
      {"a finish of no stars still opens the next", Numbers(1, 4), {{1, 0}}, 1, "0 0 x x"},
      {"the last finished opens nothing past the end", Numbers(1, 3), {{3, 3}}, 1, "0 0 3"},
      // Level 4's file did not load: 5 is the next level there is.
      {"a missing level is passed over", {1, 2, 3, 5, 6}, {{3, 1}}, 1, "0 0 1 0 x"},
      {"without level 1 the first there is opens", {2, 3, 4}, {}, 1, "0 x x"},
      // A level skipped by video moves the stored level on without a finish.
      {"the stored current level is open", Numbers(1, 6), {{1, 2}}, 4, "2 0 0 0 x x"},
      {"a finish whose file is gone still counts", Numbers(1, 3), {{7, 2}}, 1, "0 0 0"},
      {"damaged stars are held to 0..3", Numbers(1, 3), {{1, 9}, {2, -4}}, 1, "3 0 0"},
      {"a damaged stored level opens nothing more", Numbers(1, 3), {}, -5, "0 x x"},
      {"no levels at all", {}, {{2, 1}}, 1, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown(LevelChoice::Cells(c.numbers, c.finished, c.reached)), c.shown) << c.what;
}

TEST(LevelChoiceCells, KeepsEachLevelsOwnNumber) {
  const std::vector<LevelChoice::Cell> cells = LevelChoice::Cells({1, 4, 9}, {{4, 2}}, 1);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[1], (LevelChoice::Cell{.number = 4, .open = true, .stars = 2}));
  EXPECT_EQ(cells[2], (LevelChoice::Cell{.number = 9, .open = true, .stars = 0}));
}

// A scene of its own with the picker's button on its canvas (scene 2, where
// the game puts it), and the designed levels as scene 3.
class LevelPickerTest : public testing_support::World {
 protected:
  static constexpr const char* kGrid = "Canvas/LevelPickerWindow/Levels/Viewport/Content/Grid/";

  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(1280, 720);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    // Level 1 finished with one star, level 3 with three: 1 to 4 are open.
    StoredPreferences::SetInt(StoredPreferences::LevelStarsKey(0), 1);
    StoredPreferences::SetInt(StoredPreferences::LevelStarsKey(2), 3);
    engine->SetSceneList({{},
                          {},
                          {"Picker",
                           [] {
                             GameObject* cam = GameObject::Create("Main Camera");
                             cam->tag = "MainCamera";
                             cam->AddComponent<platform::Camera>();
                             platform::Canvas* canvas = platform::UiFactory::CreateCanvas("Canvas");
                             game::LevelPickerButton(*canvas->transform(), {.size = {100, 100}});
                           }},
                          {"Levels", &game::BuildDesignedLevelsScene}});
    engine->LoadSceneNow(2);
    Step();
  }
  void Click(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path;
    platform::ScriptedInput::PointerDown(
        go->GetComponent<platform::RectTransform>()->centerOnScreen());
    Step();
    platform::ScriptedInput::PointerUp();
    Step();
  }
  static int Scene() { return platform::SceneManager::GetActiveScene().buildIndex(); }
  static std::string StarPicture(int level, int star) {
    GameObject* go = GameObject::Find(std::string(kGrid) + "Level" + std::to_string(level) +
                                      "/Star" + std::to_string(star));
    auto* image = go ? go->GetComponent<platform::Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "<none>";
  }
};

TEST_F(LevelPickerTest, ShowsEveryLevelWithItsStarsAndLocks) {
  EXPECT_FALSE(IsShown("Canvas/LevelPickerWindow"));
  Click("Canvas/LevelPicker");
  ASSERT_TRUE(IsShown("Canvas/LevelPickerWindow"));
  EXPECT_EQ(TextAt(std::string(kGrid) + "Level40/Number"), "40") << "every designed level";
  EXPECT_EQ(StarPicture(1, 1), "star_full");
  EXPECT_EQ(StarPicture(1, 2), "star_empty");
  EXPECT_EQ(StarPicture(3, 3), "star_full");
  EXPECT_EQ(StarPicture(2, 1), "star_empty");
  for (int level : {1, 2, 3, 4})
    EXPECT_FALSE(IsShown(std::string(kGrid) + "Level" + std::to_string(level) + "/Locked"))
        << level;
  for (int level : {5, 40})
    EXPECT_TRUE(IsShown(std::string(kGrid) + "Level" + std::to_string(level) + "/Locked")) << level;

  Click("Canvas/LevelPickerWindow/Close");
  EXPECT_FALSE(IsShown("Canvas/LevelPickerWindow"));
}

TEST_F(LevelPickerTest, PickingAnOpenLevelBeginsTheLevelsOnIt) {
  Click("Canvas/LevelPicker");
  Click(std::string(kGrid) + "Level5");
  Steps(60);
  EXPECT_EQ(Scene(), 2) << "a locked level loads nothing";
  EXPECT_FALSE(StoredPreferences::HasKey(StoredPreferences::kLevelN));

  Click(std::string(kGrid) + "Level4");
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kLevelN), 3);
  EXPECT_EQ(Scene(), 2) << "the fade comes first";
  Steps(40);
  ASSERT_EQ(Scene(), 3);
  Step();
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv. 4");
}

TEST_F(LevelPickerTest, ThePickLoadsEvenIfTheWindowIsClosedDuringTheFade) {
  Click("Canvas/LevelPicker");
  Click(std::string(kGrid) + "Level2");
  Click("Canvas/LevelPickerWindow/Close");
  ASSERT_FALSE(IsShown("Canvas/LevelPickerWindow"));
  Steps(40);
  ASSERT_EQ(Scene(), 3);
  Step();
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv. 2");
}

}  // namespace
