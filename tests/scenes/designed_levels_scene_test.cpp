// The designed levels as a player meets them on a first run: the first hint
// over the car, a hint bought with a video while the car drives, the road
// hint out of the way of the finish panel; what the launch, retry and next
// buttons do, and a scene built on a kit whose controls have other names.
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
#include "platform/physics/wheel_joint2d.h"
#include "platform/ui/button.h"
#include "scenes/play_scene.h"
#include "workshop/massive.h"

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
  static platform::Button* ButtonAt(const std::string& path) {
    GameObject* go = Child(path);
    return go ? go->GetComponent<platform::Button>() : nullptr;
  }
  static game::Massive* Workshop() {
    return platform::Camera::main()->gameObject()->GetComponent<game::Massive>();
  }
  // A launched car that has left the start far behind, its level finished.
  void FinishFarAway() {
    BuildCar();
    Click("Canvas/TwoCanvas/pl/Launch");
    ASSERT_TRUE(game::MassiveShared::play);
    Workshop()->Car->SetPosition({30.0f, 6.0f, 0.0f});
    Steps(5);
    Level_manager::instance->Finish();
    Step();
    ASSERT_TRUE(IsShown("Canvas/FinishPanel"));
  }
  // The view is back on the car, and the car on the level's start.
  void ExpectBuildingOnTheStart() {
    const platform::Vector3 start =
        Level_manager::instance->curlevel->transform()->Find("StartPositon")->position();
    const platform::Vector3 car = Workshop()->Car->position();
    EXPECT_NEAR(car.x, start.x, 0.01f);
    EXPECT_NEAR(car.y, start.y, 0.01f);
    const platform::Vector3 view = platform::Camera::main()->transform()->position();
    EXPECT_NEAR(view.x, start.x, 0.01f) << "the view goes to the car once it is on the start";
    EXPECT_NEAR(view.y, start.y, 0.01f);
    EXPECT_FALSE(game::MassiveShared::play);
    EXPECT_TRUE(IsShown("Canvas/TwoCanvas/pl/Launch"));
    EXPECT_FALSE(IsShown("Canvas/FinishPanel"));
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

// The launch starts the car first, then gives its wheels the level's start
// motor, which the workshop's own launch motor would otherwise replace; the
// garage is locked while the car drives.
TEST_F(DesignedLevelsTest, TheLaunchStartsTheCarThenGivesItsWheelsTheStartMotor) {
  platform::Button* launch = ButtonAt("TwoCanvas/pl/Launch");
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(launch->onClick.listenerCount(), 1);
  BuildCar();
  Click("Canvas/TwoCanvas/pl/Launch");
  ASSERT_TRUE(game::MassiveShared::play);
  int wheels = 0;
  for (auto* joint : platform::FindObjectsOfType<platform::WheelJoint2D>()) {
    ++wheels;
    EXPECT_EQ(joint->motor().motorSpeed, Level_manager::instance->carStartSpeed);
    EXPECT_EQ(joint->motor().maxMotorTorque, Level_manager::instance->carStartTorque);
  }
  EXPECT_EQ(wheels, 2);
  EXPECT_FALSE(ButtonAt("TwoCanvas/clr/Garage")->interactable);
}

// A launch refused for want of wheels leaves the car building, and the
// garage open to bring another car.
TEST_F(DesignedLevelsTest, ARefusedLaunchLeavesTheGarageOpen) {
  StrokeThrough({{-6.0f, -0.6f}, {-4.0f, -0.6f}, {-3.0f, -0.6f}});
  Click("Canvas/TwoCanvas/pl/Launch");
  EXPECT_FALSE(game::MassiveShared::play);
  EXPECT_TRUE(IsShown("Canvas/error"));
  EXPECT_TRUE(ButtonAt("TwoCanvas/clr/Garage")->interactable);
}

// Retry and next each hold one listener: the level is set up again first,
// and only then does the view go back to the car, now on the start.
TEST_F(DesignedLevelsTest, RetrySetsTheAttemptUpAgainThenBringsTheViewToTheStart) {
  platform::Button* retry = ButtonAt("FinishPanel/Retry");
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->onClick.listenerCount(), 1);
  FinishFarAway();
  retry->Press();
  Step();
  EXPECT_FALSE(Level_manager::instance->finish);
  EXPECT_TRUE(ButtonAt("TwoCanvas/clr/Garage")->interactable);
  ExpectBuildingOnTheStart();
}

TEST_F(DesignedLevelsTest, NextLoadsTheNextLevelThenBringsTheViewToItsStart) {
  platform::Button* next = ButtonAt("FinishPanel/Next");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->onClick.listenerCount(), 1);
  FinishFarAway();
  next->Press();
  Step();
  EXPECT_EQ(Level_manager::instance->curentLevel, 1);
  EXPECT_EQ(TextAt("Canvas/LevelNumber"), "Lv. 2");
  ExpectBuildingOnTheStart();
}

// The scene on a kit whose garage and launch icons carry other names: the
// scene holds them by handle, so it builds, and both still do their work.
class RenamedControlsTest : public DesignedLevelsTest {
 protected:
  void LoadPlayScene() override {
    LoadScene(
        [] {
          game::BuildDesignedLevelsSceneOn([](const game::PlaySetup& setup) {
            game::PlayScene play = game::BuildPlayScene(setup);
            play.garage.garage->gameObject()->name = "Cars";
            play.launch->gameObject()->name = "Go";
            return play;
          });
        },
        3);
    Step();
    ads = std::make_unique<testing_support::FakeRewardedVideo>();
  }
};

TEST_F(RenamedControlsTest, TheGarageAndLaunchWorkThroughTheirHandles) {
  ASSERT_EQ(Child("TwoCanvas/clr/Garage"), nullptr);
  ASSERT_EQ(Child("TwoCanvas/pl/Launch"), nullptr);
  Click("Canvas/TwoCanvas/clr/Cars");
  EXPECT_TRUE(IsShown("Canvas/GarageWindow"));
  Click("Canvas/GarageWindow/Close");
  ASSERT_FALSE(IsShown("Canvas/GarageWindow"));

  BuildCar();
  Click("Canvas/TwoCanvas/pl/Go");
  ASSERT_TRUE(game::MassiveShared::play) << "the renamed launch launches";
  EXPECT_FALSE(ButtonAt("TwoCanvas/clr/Cars")->interactable) << "locked while the car drives";
  Level_manager::instance->Reload();
  EXPECT_TRUE(ButtonAt("TwoCanvas/clr/Cars")->interactable);
}

}  // namespace
