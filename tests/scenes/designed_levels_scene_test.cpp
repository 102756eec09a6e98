// The designed levels as a player meets them on a first run: the first hint
// over the car, a hint bought with a video while the car drives, and the
// road hint out of the way of the finish panel.
#include "scenes/designed_levels_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/localization.h"
#include "base/shared_values.h"
#include "common/workshop_scene_world.h"
#include "levels/fake_rewarded_video.h"
#include "levels/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

namespace {

using game::Level_manager;
using platform::GameObject;
using platform::Vector2;

class DesignedLevelsTest : public testing_support::WorkshopSceneWorld {
 protected:
  void LoadPlayScene() override {
    LoadScene(&game::BuildDesignedLevelsScene, 3);
    Step();
    // In place of the scene's own ad service, once that has started.
    ads = std::make_unique<testing_support::FakeRewardedVideo>();
  }
  void TearDown() override {
    ads.reset();
    WorkshopSceneWorld::TearDown();
  }
  // Level 1's start is at (-4, 0): a body along it, two wheels under it.
  void BuildCar() {
    StrokeThrough({{-6.0f, -0.6f}, {-5.0f, -0.6f}, {-4.0f, -0.6f}, {-3.0f, -0.6f}});
    DropWheelAt({-5.8f, -1.0f});
    DropWheelAt({-3.2f, -1.0f});
  }
  void RunFor(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }
  static GameObject* Child(const std::string& path) {
    platform::Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }

  std::unique_ptr<testing_support::FakeRewardedVideo> ads;
};

// The first hint gives the order: the body is drawn first, over where the
// car stands, and the arrow from the strip points there to drag a wheel on.
TEST_F(DesignedLevelsTest, TheFirstHintAsksForTheBodyThenAWheelOnIt) {
  const std::string tutor = "Canvas/TwoCanvas/Tutor/";
  ASSERT_TRUE(IsShown(tutor + "BodyTutorial"));
  EXPECT_EQ(TextAt(tutor + "BodyTutorial/Text"), game::Localization::Workshop::drawBodyFirst);
  EXPECT_TRUE(IsShown(tutor + "WheelsTutorial"));
  EXPECT_EQ(TextAt(tutor + "WheelsTutorial/Text"), game::Localization::Workshop::dragWheelOn);

  const Vector2 car = Screen({-4.0f, 0.0f});
  const platform::Vector3 body = GameObject::Find(tutor + "BodyTutorial")->transform()->position();
  EXPECT_NEAR(body.x, car.x, 1.0f);
  EXPECT_NEAR(body.y, car.y, 1.0f);
  // The arrow stands between the strip and the car and points at the car.
  platform::Transform* arrow = GameObject::Find(tutor + "WheelsTutorial/Arrow")->transform();
  const Vector2 from(arrow->position());
  EXPECT_GT(from.y, At("Canvas/TwoCanvas/WheelStrip/Viewport/Content/Wheel1").y);
  EXPECT_LT(from.y, car.y);
  const float towards = std::atan2(car.y - from.y, car.x - from.x) * platform::Mathf::Rad2Deg;
  EXPECT_NEAR(arrow->eulerAngles().z, towards, 1.0f);

  StrokeThrough({{-6.0f, -0.6f}, {-4.0f, -0.6f}, {-3.0f, -0.6f}});
  Step();
  EXPECT_FALSE(IsShown(tutor + "BodyTutorial")) << "the body is drawn";
  EXPECT_TRUE(IsShown(tutor + "WheelsTutorial")) << "a wheel is still to come";
}

// A hint bought while building is traced while the car drives: the launch
// keeps it, and the end of the attempt takes it away.
TEST_F(DesignedLevelsTest, ABoughtHintStaysThroughTheLaunchUntilTheAttemptEnds) {
  BuildCar();
  RunFor(0.6);  // the video buttons follow the service every half second
  Click("Canvas/TwoCanvas/Hint");
  ASSERT_EQ(ads->shown, 1);
  ads->WatchToEnd();
  Step();
  ASSERT_NE(GameObject::Find("Hint1"), nullptr);

  Click("Canvas/TwoCanvas/pl/Launch");
  ASSERT_TRUE(game::MassiveShared::play) << "the car was launched";
  Steps(60);
  EXPECT_NE(GameObject::Find("Hint1"), nullptr) << "still there while the car drives";

  Level_manager::instance->Reload();  // a restart zone, or retry
  Step();
  EXPECT_EQ(GameObject::Find("Hint1"), nullptr);
}

// The road hint of the first levels does not run under the finish panel,
// and is back for the next try.
TEST_F(DesignedLevelsTest, TheRoadHintHidesWhileTheFinishPanelShows) {
  GameObject* road = Child("ps/RoadTutorial");
  ASSERT_NE(road, nullptr);
  ASSERT_TRUE(road->activeSelf());
  Level_manager::instance->Finish();
  Step();
  ASSERT_TRUE(IsShown("Canvas/FinishPanel"));
  EXPECT_FALSE(road->activeSelf());
  Level_manager::instance->Reload();
  Step();
  EXPECT_TRUE(road->activeSelf());
}

}  // namespace
