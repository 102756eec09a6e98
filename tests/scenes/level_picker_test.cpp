// The level picker: which levels its lock rule opens, and a pick played
// through as a player does it, from the picker's button to the designed
// levels begun on the picked level.
#include "scenes/level_picker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/settings.h"
#include "base/stored_preferences.h"
#include "common/world.h"
#include "levels/level_choice.h"
#include "levels/worlds.h"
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

// A world opens once the one before it is finished, level by level within
// it as before; play that got into a world by other ways keeps it open.
TEST(LevelChoiceCells, AWorldOpensWhenTheOneBeforeItIsFinished) {
  // Two levels of the meadow, two of the desert, none of the snow, two of the cave.
  const std::vector<int> numbers = Numbers(1, 6), worlds = {0, 0, 1, 1, 3, 3};
  struct Case {
    const char* what;
    std::map<int, int> finished;
    int reached;
    const char* shown;
  };
  const Case cases[] = {
      {"nothing finished: the first only", {}, 1, "0 x x x x x"},
      {"the meadow half done: the desert is shut", {{1, 2}}, 2, "2 0 x x x x"},
      {"the meadow done: the desert's first opens", {{1, 2}, {2, 1}}, 3, "2 1 0 x x x"},
      {"the desert not all done: the cave stays shut", {{1, 3}, {2, 3}, {3, 3}}, 4, "3 3 3 0 x x"},
      {"the desert done: the cave's first opens",
       {{1, 3}, {2, 3}, {3, 3}, {4, 1}},
       5,
       "3 3 3 1 0 x"},
      {"a meadow level skipped: play reached the desert", {{1, 3}}, 3, "3 0 0 x x x"},
      {"a desert level finished keeps the desert open", {{1, 3}, {3, 2}}, 1, "3 0 2 0 x x"},
      {"no later finish opens a world", {{1, 3}, {2, 3}}, 1, "3 3 0 x x x"},
      // Past the rule by levels: the next after the furthest finished would open.
      {"the meadow's last finished, its first not: the desert is shut", {{2, 3}}, 1, "0 3 x x x x"},
      {"the desert's last finished, its first not: the cave is shut",
       {{1, 3}, {2, 3}, {4, 2}},
       1,
       "3 3 0 2 x x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shown(LevelChoice::Cells(numbers, c.finished, c.reached, worlds)), c.shown) << c.what;
  // A later world's level listed first (numbers out of order) is still judged by its number.
  EXPECT_EQ(Shown(LevelChoice::Cells({3, 1, 2}, {{1, 1}, {2, 1}}, 1, {1, 0, 0})), "0 1 1");
}

TEST(LevelChoiceCells, EachWorldCountsItsStarsOutOfAllItHolds) {
  const std::vector<LevelChoice::Cell> cells =
      LevelChoice::Cells(Numbers(1, 5), {{1, 3}, {2, 2}, {4, 9}}, 1, {0, 0, 2, 2, 2});
  const std::vector<LevelChoice::Row> rows = LevelChoice::Rows(cells);
  ASSERT_EQ(rows.size(), 2u) << "a world with no levels has no row";
  EXPECT_EQ(rows[0], (LevelChoice::Row{.world = 0, .stars = 5, .most = 6, .open = true}));
  EXPECT_EQ(rows[1], (LevelChoice::Row{.world = 2, .stars = 3, .most = 9, .open = true}))
      << "a finish in it keeps it open; damaged stars count as three";
  EXPECT_FALSE(LevelChoice::Rows(LevelChoice::Cells(Numbers(1, 3), {}, 1, {0, 1, 1}))[1].open);
  EXPECT_TRUE(LevelChoice::Rows({}).empty());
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

  // The level files the picker lists; the shipped ones unless a test has its own.
  virtual void WriteLevels() {}

  void SetUp() override {
    World::SetUp();
    WriteLevels();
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

// Levels of three worlds (none of the snow): a heading for each world that
// has levels, its stars out of all it holds, and the cave shut while the
// desert is not finished; the meadow's levels are found where they always were.
class LevelPickerWorldsTest : public LevelPickerTest {
 protected:
  void WriteLevels() override {
    const std::filesystem::path folder = dataDir / "levels";
    std::filesystem::create_directories(folder);
    const char* worlds[] = {"meadow", "meadow", "desert", "desert", "cave"};
    for (int n = 1; n <= 5; ++n)
      std::ofstream(folder / ("0" + std::to_string(n) + ".json"))
          << R"({"version": 1, "ink": 10, "world": ")" << worlds[n - 1]
          << R"(", "start": [-4, 1], "finish": {"at": [20, 1], "size": [1, 2]},
                "ground": [{"kind": "edge", "points": [[-6, 0], [0, 0]]}]})";
    game::Settings::current().levelsFolder = folder.string();
  }
  static bool Locked(const std::string& path) {
    return IsShown(std::string(kGrid) + path + "/Locked");
  }
};

TEST_F(LevelPickerWorldsTest, EachWorldShowsItsStarsAndOpensAfterTheOneBefore) {
  Click("Canvas/LevelPicker");
  ASSERT_TRUE(IsShown("Canvas/LevelPickerWindow"));
  EXPECT_EQ(TextAt(std::string(kGrid) + "meadow/Name"), "MEADOW");
  EXPECT_EQ(TextAt(std::string(kGrid) + "meadow/Stars"), "1/6");
  EXPECT_EQ(TextAt(std::string(kGrid) + "desert/Name"), "DESERT");
  EXPECT_EQ(TextAt(std::string(kGrid) + "desert/Stars"), "3/6");
  EXPECT_EQ(TextAt(std::string(kGrid) + "cave/Stars"), "0/3");
  EXPECT_EQ(GameObject::Find(std::string(kGrid) + "snow"), nullptr) << "a world with no levels";
  // Level 3, in the desert, was finished: the desert is open although the
  // meadow is not done; the cave behind it is shut, its level with it.
  EXPECT_FALSE(Locked("meadow"));
  EXPECT_FALSE(Locked("desert"));
  EXPECT_TRUE(Locked("cave"));
  for (int level : {1, 2, 3, 4}) EXPECT_FALSE(Locked("Level" + std::to_string(level))) << level;
  EXPECT_TRUE(Locked("Level5"));
  Click(std::string(kGrid) + "Level5");
  Steps(60);
  EXPECT_EQ(Scene(), 2) << "a level of a shut world loads nothing";

  // The desert's last level finished but not its first: the next level by
  // number would open, but it lies in the cave, which stays shut.
  Click("Canvas/LevelPickerWindow/Close");
  StoredPreferences::SetInt(StoredPreferences::LevelStarsKey(3), 2);
  StoredPreferences::DeleteKey(StoredPreferences::LevelStarsKey(2));
  Click("Canvas/LevelPicker");
  EXPECT_EQ(TextAt(std::string(kGrid) + "desert/Stars"), "2/6");
  EXPECT_TRUE(Locked("cave"));
  EXPECT_TRUE(Locked("Level5"));
  // The whole desert finished: the cave opens.
  Click("Canvas/LevelPickerWindow/Close");
  StoredPreferences::SetInt(StoredPreferences::LevelStarsKey(2), 3);
  Click("Canvas/LevelPicker");
  EXPECT_FALSE(Locked("cave"));
  EXPECT_FALSE(Locked("Level5"));
  EXPECT_EQ(TextAt(std::string(kGrid) + "desert/Stars"), "5/6");
  // The world's look: its cells in its colours, and its backdrop picture.
  auto* cell = GameObject::Find(std::string(kGrid) + "Level5")->GetComponent<platform::Image>();
  auto* meadowCell =
      GameObject::Find(std::string(kGrid) + "Level1")->GetComponent<platform::Image>();
  EXPECT_NE(cell->color, meadowCell->color);
  auto* backdrop =
      GameObject::Find(std::string(kGrid) + "cave/Backdrop")->GetComponent<platform::Image>();
  ASSERT_TRUE(backdrop->sprite);
  EXPECT_EQ(backdrop->sprite->texture(), game::Worlds::Backdrop(*game::Worlds::Named("cave")));
}

}  // namespace
