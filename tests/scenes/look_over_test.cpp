// The look over a designed level shows the whole way from its start to its
// finish, and nothing the player presses stands in front of the finish:
// every level file that ships, in the window the game starts in and in a
// squarer and a wider one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "base/settings.h"
#include "base/stored_preferences.h"
#include "common/workshop_scene_world.h"
#include "levels/level_file.h"
#include "levels/level_manager.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "scenes/designed_levels_scene.h"

namespace {

using game::LevelFile;
using game::StoredPreferences;
using platform::Rect;
using platform::Vector2;

class LookOverTest : public testing_support::WorkshopSceneWorld {
 protected:
  // Each level is loaded on its own below.
  void LoadPlayScene() override {}

  // The screen rectangle spanned by a world rectangle.
  static Rect OnScreen(Vector2 lo, Vector2 hi) {
    const Vector2 a = Screen(lo), b = Screen(hi);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
};

TEST_F(LookOverTest, EveryLevelsFinishIsInTheClearAndItsStartInView) {
  const std::map<int, LevelFile> levels =
      LevelFile::LoadAll(game::Settings::current().levelsFolder);
  ASSERT_FALSE(levels.empty());
  for (const Vector2 size : {Vector2(1280, 720), Vector2(1024, 768), Vector2(2400, 1080)}) {
    platform::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    const Rect screen(0, 0, size.x, size.y);
    for (const auto& [number, level] : levels) {
      StoredPreferences::SetInt(StoredPreferences::kLevelN, number - 1);
      // The rating window of the later levels has been seen already.
      StoredPreferences::SetInt(std::string(StoredPreferences::kRate), 1);
      LoadScene(&game::BuildDesignedLevelsScene, 3);
      Step();
      Click("Canvas/TwoCanvas/clr/Look");
      platform::Camera* cam = platform::Camera::main();
      ASSERT_TRUE(cam);
      // Until the zoom has settled.
      float zoom = -1.0f;
      for (int i = 0; i < 600 && zoom != cam->orthographicSize; ++i) {
        zoom = cam->orthographicSize;
        Step();
      }
      const Rect finish = OnScreen(level.finish.at - level.finish.size * 0.5f,
                                   level.finish.at + level.finish.size * 0.5f);
      const std::string name = "level " + std::to_string(number) + " at " +
                               std::to_string(static_cast<int>(size.x)) + "x" +
                               std::to_string(static_cast<int>(size.y));
      EXPECT_TRUE(screen.Contains({finish.xMin(), finish.yMin()}) &&
                  screen.Contains({finish.xMax() - 1, finish.yMax() - 1}))
          << name << ": the finish is off the screen";
      EXPECT_TRUE(screen.Contains(Screen(level.start))) << name << ": the start is off the screen";
      // Whatever can be pressed: buttons, the zoom slider, the wheel strip.
      std::vector<platform::Component*> controls;
      for (auto* c : platform::FindObjectsOfType<platform::Selectable>()) controls.push_back(c);
      for (auto* c : platform::FindObjectsOfType<platform::ScrollRect>()) controls.push_back(c);
      int looked = 0;
      for (platform::Component* c : controls) {
        auto* rect = c->gameObject()->GetComponent<platform::RectTransform>();
        if (!rect) continue;
        const Rect r = rect->screenRect();
        ++looked;
        EXPECT_FALSE(Overlap(r, finish))
            << name << ": the finish is behind " << c->gameObject()->name << " (" << r.x << ", "
            << r.y << ", " << r.width << " x " << r.height << ")";
      }
      EXPECT_GT(looked, 5) << name << ": the controls were not found";
    }
  }
}

}  // namespace
