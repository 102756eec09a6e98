// The round picture buttons of the play scenes (missions, daily reward, the
// level's hint and skip, three stars on the finish panel): where they stand
// on every screen shape, their captions, and how they look while they
// cannot be used; and every control of the heads-up display, building and
// driving, clear of every other on every screen shape.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/world.h"
#include "levels/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "scenes/designed_levels_scene.h"
#include "scenes/generated_levels_scene.h"
#include "scenes/workshop_scene.h"
#include "workshop/massive.h"
#include "workshop/snap_scrolling.h"

namespace {

using platform::GameObject;
using platform::Rect;

// One scene to test: the name used in the test's title, the builder and index handed to LoadScene,
// and the picture buttons expected in it.
struct SceneCase {
  const char* name;
  void (*build)();
  int index;
  std::vector<std::string> buttons;  // under Canvas/TwoCanvas
};

// Tests pick a scene by its row, so the ranges at the instantiation must match the number of rows.
// The first row has to stay the designed levels, because the tests that load kScenes[0] look for
// its Hint button and its finish panel.
const SceneCase kScenes[] = {
    {"designedLevels",
     &game::BuildDesignedLevelsScene,
     3,
     {"Missions", "DailyReward", "Hint", "Skip"}},
    {"generatedLevels", &game::BuildGeneratedLevelsScene, 4, {"Missions", "DailyReward"}},
    {"endless", &game::BuildWorkshopScene, 5, {"Missions", "DailyReward"}}};

struct ScreenCase {
  int width, height;
};
// 16:9, 4:3 and 21:9 from small to large, and two odd shapes: a phone held
// upright and a letterbox.
const ScreenCase kScreens[] = {{1280, 720},  {1920, 1080}, {800, 600}, {1024, 768},
                               {2560, 1080}, {500, 720},   {1280, 400}};
constexpr int kScreenCount = static_cast<int>(std::size(kScreens));

std::string ScreenName(const ScreenCase& screen) {
  return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

// The comparisons are strict, so rectangles that only share a border do not overlap: one ending at
// x = 10 and one starting there are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Show(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height) + "]";
}

// The object must have a RectTransform, since the result of the lookup is used directly.
Rect ScreenRect(GameObject& go) {
  return go.GetComponent<platform::RectTransform>()->screenRect();
}

// The walk up the parents starts at inner itself, so an object counts as inside itself. The
// placement test relies on this to skip both the button and whatever hangs under it.
bool Inside(const GameObject& inner, const GameObject& outer) {
  for (const platform::Transform* t = inner.transform(); t; t = t->parent())
    if (t == outer.transform()) return true;
  return false;
}

class PlayButtonsTest : public testing_support::World {
 protected:
  void Load(const SceneCase& scene, const ScreenCase& screen) {
    platform::Screen::SetSize(screen.width, screen.height);
    engine->GetOrAddSystem<platform::InputSystem>();
    LoadScene(scene.build, scene.index);
    Step();
  }
};

// The parameter is a pair of indices, first into kScenes and then into kScreens.
class PlayButtonsPlaceTest : public PlayButtonsTest,
                             public testing::WithParamInterface<std::tuple<int, int>> {};

// Every picture button shows its picture and a caption, stays on the screen,
// and neither it nor its caption covers another control or the coin balance.
TEST_P(PlayButtonsPlaceTest, PictureButtonsStayClearOfEveryOtherControl) {
  const SceneCase& scene = kScenes[std::get<0>(GetParam())];
  const ScreenCase& screen = kScreens[std::get<1>(GetParam())];
  {
    {
      Load(scene, screen);

      // What the buttons must leave free: every control shown, and the balance.
      std::vector<GameObject*> others;
      for (platform::Selectable* s : platform::FindObjectsOfType<platform::Selectable>())
        others.push_back(s->gameObject());
      // The search above gathers only objects with a Selectable, so the coin text and its icon are
      // added by path.
      for (const char* path : {"Canvas/Coins", "Canvas/CoinIcon"}) {
        GameObject* go = GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        others.push_back(go);
      }

      for (const std::string& name : scene.buttons) {
        const std::string path = "Canvas/TwoCanvas/" + name;
        GameObject* button = GameObject::Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->activeInHierarchy()) << path;
        auto* image = button->GetComponent<platform::Image>();
        ASSERT_TRUE(image && image->sprite) << path << " shows a picture";
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix "icon_". A name without it gives npos, which is not 0.
        EXPECT_EQ(image->sprite->name.rfind("icon_", 0), 0u) << path;
        GameObject* caption = GameObject::Find(path + "/Text");
        ASSERT_NE(caption, nullptr) << path;
        EXPECT_FALSE(caption->GetComponent<platform::Text>()->text.empty()) << path;

        // The caption has a rectangle of its own that may reach beyond the button's, so the two
        // are measured separately.
        for (GameObject* part : {button, caption}) {
          const Rect r = ScreenRect(*part);
          EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.width &&
                      r.yMax() <= screen.height)
              << part->name << " of " << path << " leaves the screen: " << Show(r);
          for (GameObject* other : others) {
            // The tested button is itself among the others, and it would always overlap its own
            // rectangle and could overlap its caption. Neighbouring buttons are not skipped.
            if (Inside(*other, *button)) continue;
            EXPECT_FALSE(Overlap(r, ScreenRect(*other)))
                << part->name << " of " << path << " " << Show(r) << " covers "
                << other->transform()->parent()->gameObject()->name << "/" << other->name << " "
                << Show(ScreenRect(*other));
          }
        }
        // The captions of neighbouring buttons do not run into each other.
        for (const std::string& next : scene.buttons) {
          // Captions need this loop of their own because the list of others is built from controls
          // and the balance, not from their texts. A caption would always overlap itself, so its
          // own name is passed over.
          if (next == name) continue;
          GameObject* theirs = GameObject::Find("Canvas/TwoCanvas/" + next + "/Text");
          ASSERT_NE(theirs, nullptr) << next;
          EXPECT_FALSE(Overlap(ScreenRect(*caption), ScreenRect(*theirs)))
              << name << " and " << next << " captions";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScenesAndScreens, PlayButtonsPlaceTest,
                         testing::Combine(testing::Range(0, 3), testing::Range(0, kScreenCount)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kScenes[std::get<0>(info.param)].name) + "_" +
                                  ScreenName(kScreens[std::get<1>(info.param)]);
                         });

// The heads-up display of each scene, under "Canvas/": what shows while the
// car is built, and what shows while it drives.
struct HudCase {
  std::vector<std::string> building;
  std::vector<std::string> driving;
};

const std::vector<std::string> kToolBar = {
    "TwoCanvas/clr/Undo", "TwoCanvas/clr/Colors", "TwoCanvas/clr/Erase", "TwoCanvas/clr/Width",
    "TwoCanvas/clr/Look", "TwoCanvas/clr/Save",   "TwoCanvas/clr/Garage"};
const std::vector<std::string> kBuilding = {"TwoCanvas/RepeatButton/ZoomIn",
                                            "TwoCanvas/RepeatButton/ZoomOut",
                                            "TwoCanvas/RepeatButton/Slider",
                                            "TwoCanvas/pl/Launch",
                                            "TwoCanvas/WheelStrip",
                                            "TwoCanvas/Shop",
                                            "TwoCanvas/Missions",
                                            "TwoCanvas/Missions/Text",
                                            "TwoCanvas/DailyReward",
                                            "TwoCanvas/DailyReward/Text"};
const std::vector<std::string> kDriving = {"ps/Brake", "ps/Gas", "ps/Look", "cancel"};
const std::vector<std::string> kAlways = {"Pause", "Restart", "Coins", "CoinIcon"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const HudCase kHuds[] = {{Join({kToolBar,
                                kBuilding,
                                kAlways,
                                {"GaugeBack", "LevelNumber", "TwoCanvas/Hint",
                                 "TwoCanvas/Hint/Text", "TwoCanvas/Skip", "TwoCanvas/Skip/Text"}}),
                          Join({kDriving, kAlways, {"GaugeBack", "LevelNumber"}})},
                         {Join({kToolBar, kBuilding, kAlways, {"Arrow", "LevelNumber"}}),
                          Join({kDriving, kAlways, {"Arrow", "LevelNumber"}})},
                         {Join({kToolBar, kBuilding, kAlways, {"Score", "Best"}}),
                          Join({kDriving, kAlways, {"Score", "Best"}})}};

class HudLayoutTest : public PlayButtonsTest,
                      public testing::WithParamInterface<std::tuple<int, int, bool>> {};

// Nothing of the display runs into anything else of it, or off the screen,
// whatever the screen's shape.
TEST_P(HudLayoutTest, EveryControlOfTheDisplayStaysOnTheScreenAndClearOfTheOthers) {
  const auto [sceneIndex, screenIndex, driving] = GetParam();
  const ScreenCase& screen = kScreens[screenIndex];
  Load(kScenes[sceneIndex], screen);
  if (driving) {
    // What a launch shows and hides.
    auto* mas = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
    ASSERT_NE(mas, nullptr);
    mas->TwoCanvas->SetActive(false);
    mas->ps->SetActive(true);
    mas->cancel->SetActive(true);
    Step();
  }
  const HudCase& hud = kHuds[sceneIndex];
  const std::vector<std::string>& paths = driving ? hud.driving : hud.building;
  std::vector<std::pair<std::string, GameObject*>> shown;
  for (const std::string& path : paths) {
    GameObject* go = GameObject::Find("Canvas/" + path);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_TRUE(go->activeInHierarchy()) << path;
    const Rect r = ScreenRect(*go);
    EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.width &&
                r.yMax() <= screen.height)
        << path << " leaves the screen: " << Show(r);
    for (const auto& [otherPath, other] : shown) {
      if (Inside(*go, *other) || Inside(*other, *go)) continue;
      EXPECT_FALSE(Overlap(r, ScreenRect(*other))) << path << " " << Show(r) << " runs into "
                                                   << otherPath << " " << Show(ScreenRect(*other));
    }
    shown.emplace_back(path, go);
  }
}

INSTANTIATE_TEST_SUITE_P(ScenesScreensAndStates, HudLayoutTest,
                         testing::Combine(testing::Range(0, 3), testing::Range(0, kScreenCount),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, int, bool>>& info) {
                           return std::string(kScenes[std::get<0>(info.param)].name) + "_" +
                                  ScreenName(kScreens[std::get<1>(info.param)]) +
                                  (std::get<2>(info.param) ? "_driving" : "_building");
                         });

class WheelStripTest : public PlayButtonsTest,
                       public testing::WithParamInterface<std::tuple<int, int>> {};

// The wheel in the middle of the strip, at its largest, shows whole: the
// strip's window (which cuts off what lies outside it) holds it.
TEST_P(WheelStripTest, TheWheelInTheMiddleOfTheStripShowsWhole) {
  Load(kScenes[std::get<0>(GetParam())], kScreens[std::get<1>(GetParam())]);
  Steps(60);  // the strip brings its entry to rest, grown
  game::SnapScrolling* strip = game::SnapScrolling::instance.get();
  ASSERT_NE(strip, nullptr);
  GameObject* entry = strip->instPans.at(static_cast<std::size_t>(strip->selectedPanID)).get();
  ASSERT_NE(entry, nullptr);
  EXPECT_GT(entry->transform()->localScale().x, 1.25f) << "grown in the middle";
  const Rect r = ScreenRect(*entry);
  const Rect view = ScreenRect(*GameObject::Find("Canvas/TwoCanvas/WheelStrip/Viewport"));
  EXPECT_TRUE(r.xMin() >= view.xMin() && r.xMax() <= view.xMax() && r.yMin() >= view.yMin() &&
              r.yMax() <= view.yMax())
      << "the wheel " << Show(r) << " is cut by the strip " << Show(view);
}

INSTANTIATE_TEST_SUITE_P(ScenesAndScreens, WheelStripTest,
                         testing::Combine(testing::Range(0, 3), testing::Values(0, 2, 4)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(kScenes[std::get<0>(info.param)].name) + "_" +
                                  ScreenName(kScreens[std::get<1>(info.param)]);
                         });

// The control under Canvas that `go` belongs to: the canvas draws these in
// sibling order, each with everything inside it.
int DrawnAt(GameObject& go) {
  platform::Transform* t = go.transform();
  while (t->parent() && t->parent()->gameObject()->name != "Canvas") t = t->parent();
  return t->GetSiblingIndex();
}

class WindowsOverTheDisplayTest : public PlayButtonsTest,
                                  public testing::WithParamInterface<int> {};

// Each window, opened as a player opens it, is drawn over the score, the
// balance, the gauge and the rest of the display.
TEST_P(WindowsOverTheDisplayTest, EveryWindowOpensOverTheDisplay) {
  const int sceneIndex = GetParam();
  const std::pair<const char*, const char*> windows[] = {
      {"TwoCanvas/clr/Garage", "GarageWindow"},
      {"TwoCanvas/clr/Colors", "col"},
      {"TwoCanvas/Shop", "ShopWindow"},
      {"TwoCanvas/Missions", "MissionsWindow"},
      {"TwoCanvas/DailyReward", "DailyRewardWindow"},
      {"Pause", "PauseMenu"}};
  for (const auto& [button, window] : windows) {
    SCOPED_TRACE(window);
    Load(kScenes[sceneIndex], kScreens[0]);
    GameObject* control = GameObject::Find(std::string("Canvas/") + button);
    ASSERT_NE(control, nullptr);
    platform::ScriptedInput::PointerDown(
        control->GetComponent<platform::RectTransform>()->centerOnScreen());
    Step();
    platform::ScriptedInput::PointerUp();
    Steps(25);
    GameObject* shown = GameObject::Find(std::string("Canvas/") + window);
    ASSERT_NE(shown, nullptr) << "the window opens";
    for (const std::string& path : kHuds[sceneIndex].building) {
      GameObject* part = GameObject::Find("Canvas/" + path);
      ASSERT_NE(part, nullptr) << path;
      if (DrawnAt(*part) == DrawnAt(*shown)) continue;
      EXPECT_GT(DrawnAt(*shown), DrawnAt(*part)) << path << " is drawn over the window";
    }
  }
}

// And the windows the game opens by itself: the error window, the save
// window once the car's picture is taken, the game-over screen as a run
// ends and, in the level scenes, the finish panel.
TEST_P(WindowsOverTheDisplayTest, TheWindowsTheGameOpensShowOverTheDisplay) {
  const int sceneIndex = GetParam();
  Load(kScenes[sceneIndex], kScreens[0]);
  auto* mas = platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
  mas->Error("Use at least one wheel!");
  Step();
  GameObject* canvas = GameObject::Find("Canvas");
  std::vector<GameObject*> windows{mas->error.get()};
  for (const char* name : {"SaveWindow", "GameOver", "FinishPanel"}) {
    platform::Transform* found = canvas->transform()->Find(name);
    if (!found) continue;  // the endless run has no finish
    windows.push_back(found->gameObject());
    found->gameObject()->SetActive(true);
    Step();
  }
  ASSERT_EQ(windows.size(), sceneIndex == 2 ? 3u : 4u);
  for (GameObject* window : windows) {
    for (const std::string& path : kHuds[sceneIndex].driving) {
      GameObject* part = GameObject::Find("Canvas")->transform()->Find(path)->gameObject();
      EXPECT_GT(DrawnAt(*window), DrawnAt(*part)) << path << " is drawn over " << window->name;
    }
  }
}

// The game-over screen's "Coins:" stands on the row of the coins the run
// won, just before them, as one reads "Coins: 12".
TEST_P(WindowsOverTheDisplayTest, TheGameOverCoinsLabelStandsJustBeforeItsNumber) {
  Load(kScenes[GetParam()], kScreens[0]);
  GameObject* over = GameObject::Find("Canvas")->transform()->Find("GameOver")->gameObject();
  over->SetActive(true);
  Steps(30);  // grown in
  auto* label = GameObject::Find("Canvas/GameOver/CoinsLabel")->GetComponent<platform::Text>();
  auto* number = GameObject::Find("Canvas/GameOver/Coins")->GetComponent<platform::Text>();
  ASSERT_EQ(label->text, "Coins:");
  number->text = "12";
  const platform::Text::Layout a = label->ComputeLayout();
  const platform::Text::Layout b = number->ComputeLayout();
  ASSERT_EQ(a.lines.size(), 1u);
  ASSERT_EQ(b.lines.size(), 1u);
  const Rect ra = ScreenRect(*label->gameObject()), rb = ScreenRect(*number->gameObject());
  const float labelEnd = ra.x + a.lines[0].x + static_cast<float>(a.lines[0].width);
  const float numberStart = rb.x + b.lines[0].x;
  EXPECT_GT(numberStart, labelEnd) << "the label runs into its number";
  EXPECT_LT(numberStart - labelEnd, 30.0f) << "the label stands away from its number";
  EXPECT_NEAR(ra.y + a.lines[0].top, rb.y + b.lines[0].top, 2.0f) << "on one row";
}

// The buttons that start and end a run hold one listener each, so what
// they do cannot hang on the order listeners were added in.
TEST_P(WindowsOverTheDisplayTest, EachRunButtonHoldsOneListener) {
  const int sceneIndex = GetParam();
  Load(kScenes[sceneIndex], kScreens[0]);
  std::vector<std::string> buttons{"TwoCanvas/pl/Launch", "GameOver/Reload"};
  if (kScenes[sceneIndex].index == 3) {
    buttons.emplace_back("FinishPanel/Retry");
    buttons.emplace_back("FinishPanel/Next");
  }
  for (const std::string& path : buttons) {
    platform::Transform* found = GameObject::Find("Canvas")->transform()->Find(path);
    ASSERT_NE(found, nullptr) << path;
    auto* button = found->gameObject()->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr) << path;
    EXPECT_EQ(button->onClick.listenerCount(), 1) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, WindowsOverTheDisplayTest, testing::Range(0, 3),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(kScenes[info.param].name);
                         });

// A button that cannot be used looks so, its caption and its play mark too,
// and comes back whole once it can be used again.
TEST_F(PlayButtonsTest, AButtonThatCannotBeUsedDimsWithItsCaptionAndMark) {
  Load(kScenes[0], kScreens[0]);
  // FreeCoins lies inside this window, so the window is switched on before the loop looks the
  // button up by path and runs frames on it.
  GameObject::Find("Canvas")->transform()->Find("MissionsWindow")->gameObject()->SetActive(true);
  // Each pair is a button and the child that has to share its tint.
  const std::pair<const char*, const char*> cases[] = {
      {"Canvas/TwoCanvas/Hint", "Text"},
      {"Canvas/TwoCanvas/Missions", "Text"},
      {"Canvas/MissionsWindow/FreeCoins", "VideoMark"}};
  for (const auto& [path, partName] : cases) {
    SCOPED_TRACE(path);
    GameObject* go = GameObject::Find(path);
    ASSERT_NE(go, nullptr);
    auto* button = go->GetComponent<platform::Button>();
    auto* image = go->GetComponent<platform::Image>();
    GameObject* partObject = GameObject::Find(std::string(path) + "/" + partName);
    ASSERT_NE(partObject, nullptr) << partName;
    // Graphic is the common base that carries the tint, so the same check serves a caption and a
    // picture mark.
    auto* part = partObject->GetComponent<platform::Graphic>();
    ASSERT_NE(part, nullptr);
    // The picture takes its tint as it is drawn; the parts follow every frame.
    button->interactable = false;
    Step();
    // Applied by hand in place of drawing, so the button's own picture has its new tint before it
    // is compared. The Step before it is what brings the child along.
    button->ApplyTransition();
    EXPECT_EQ(image->transitionTint(), button->disabledColor);
    EXPECT_EQ(part->transitionTint(), button->disabledColor);
    // The way back is checked on the same objects, so a tint that stuck after the button was
    // enabled again would show here.
    button->interactable = true;
    Step();
    button->ApplyTransition();
    EXPECT_EQ(image->transitionTint(), button->normalColor);
    EXPECT_EQ(part->transitionTint(), button->normalColor);
  }
}

// Three stars by video sits between retry and next with its "watch ad" on
// the panel.
class ThreeStarsPlaceTest : public PlayButtonsTest, public testing::WithParamInterface<int> {};

TEST_P(ThreeStarsPlaceTest, TheThreeStarsButtonSitsBetweenRetryAndNextOnThePanel) {
  {
    const ScreenCase& screen = kScreens[GetParam()];
    Load(kScenes[0], screen);
    GameObject* panel = GameObject::Find("Canvas")->transform()->Find("FinishPanel")->gameObject();
    panel->SetActive(true);
    Steps(60);  // its parts grow in
    GameObject* three = GameObject::Find("Canvas/FinishPanel/ThreeStars");
    ASSERT_NE(three, nullptr);
    auto* image = three->GetComponent<platform::Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->name, "icon_three_stars");
    GameObject* caption = GameObject::Find("Canvas/FinishPanel/ThreeStars/Text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<platform::Text>()->text, "watch ad");

    // Measured only after the sixty frames above, since the rectangles of parts that are still
    // growing would not be their final ones.
    const Rect p = ScreenRect(*panel);
    for (GameObject* part : {three, caption}) {
      const Rect r = ScreenRect(*part);
      EXPECT_TRUE(r.xMin() >= p.xMin() && r.yMin() >= p.yMin() && r.xMax() <= p.xMax() &&
                  r.yMax() <= p.yMax())
          << part->name << " " << Show(r) << " outside the panel " << Show(p);
      // Retry and Next are the neighbours on the panel, and the three coin entries share it too.
      // Both the button and its caption must leave all five free.
      for (const char* other : {"Retry", "Next", "Coins1", "Coins2", "Coins3"}) {
        GameObject* o = GameObject::Find(std::string("Canvas/FinishPanel/") + other);
        ASSERT_NE(o, nullptr) << other;
        EXPECT_FALSE(Overlap(r, ScreenRect(*o))) << part->name << " covers " << other;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ThreeStarsPlaceTest, testing::Range(0, kScreenCount),
                         [](const testing::TestParamInfo<int>& info) {
                           return ScreenName(kScreens[info.param]);
                         });

}  // namespace
