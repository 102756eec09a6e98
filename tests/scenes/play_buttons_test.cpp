// The round picture buttons of the play scenes (missions, daily reward, the
// level's hint and skip, three stars on the finish panel): where they stand
// on every screen shape, their captions, and how they look while they
// cannot be used.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/world.h"
#include "levels/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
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
// Two sizes of the same 16:9 shape and one narrower 4:3, so both a change of scale and a change of
// shape are covered. The rows are picked by index as well.
const ScreenCase kScreens[] = {{1280, 720}, {1920, 1080}, {800, 600}};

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
  // The size and the input system are set before the scene is built, so nothing in it starts out
  // on another screen. One frame then runs before a test measures anything.
  void Load(const SceneCase& scene, const ScreenCase& screen) {
    platform::Screen::SetSize(screen.width, screen.height);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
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

// Range leaves out its end, so each gives 0, 1 and 2, and Combine makes nine tests of them. A new
// row in either table is not run until its range grows too.
INSTANTIATE_TEST_SUITE_P(ScenesAndScreens, PlayButtonsPlaceTest,
                         testing::Combine(testing::Range(0, 3), testing::Range(0, 3)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                           // Builds titles such as designedLevels_1280x720. Test names may hold
                           // only letters, digits and underscores and must be unique, so the scene
                           // names have to keep to that.
                           const ScreenCase& screen = kScreens[std::get<1>(info.param)];
                           return std::string(kScenes[std::get<0>(info.param)].name) + "_" +
                                  std::to_string(screen.width) + "x" +
                                  std::to_string(screen.height);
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

// The parameter is a row of kScreens, so this range has to match that table as well.
INSTANTIATE_TEST_SUITE_P(Screens, ThreeStarsPlaceTest, testing::Range(0, 3),
                         [](const testing::TestParamInfo<int>& info) {
                           const ScreenCase& screen = kScreens[info.param];
                           return std::to_string(screen.width) + "x" +
                                  std::to_string(screen.height);
                         });

}  // namespace
