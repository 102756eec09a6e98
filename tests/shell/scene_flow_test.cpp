// Scene flow around play: the fade-and-load sequence at any time scale, the
// pause menu, the camera size by screen shape and the object that outlives
// scene loads.
#include <gtest/gtest.h>

#include <functional>

#include "common/world.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/time/time.h"
#include "shell/dont_destroy_load.h"
#include "shell/pause.h"
#include "shell/scene_change.h"
#include "shell/screen_fader.h"
#include "shell/screen_size_controller.h"
#include "shell/timeskale.h"
#include "workshop/massive.h"

namespace {

using game::Massive;
using game::SceneChange;
using game::ScreenFader;
using platform::GameObject;

// Counts how often its object is shown.
class Shown : public platform::Behaviour {
 public:
  std::function<void()> onShow;
  void OnEnable() override {
    if (onShow) onShow();
  }
};

// Stands in for whatever starts a scene change (the workshop's restart, the
// level list, the game-over screen).
class Starter : public platform::Behaviour {};

class SceneFlowTest : public testing_support::World {
 protected:
  void BuildScene() {
    ++builds;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<platform::Camera>();
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* loading = GameObject::Create("Loading", canvas->transform());
    loading->SetActive(false);
    loading->AddComponent<Shown>()->onShow = [this] { ++loadingShown; };
    GameObject* fader = GameObject::Create("Fader");
    fader->SetActive(false);
    fader->AddComponent<ScreenFader>()->fadeState = ScreenFader::FadeState::OutEnd;
    fader->SetActive(true);
    GameObject::Create("Starter")->AddComponent<Starter>();
  }
  void Load() {
    LoadScene([this] { BuildScene(); }, 3);
  }
  // Fades and reloads this scene as the workshop's restart does.
  void Reload(float delay) {
    SceneChange::Begin(*platform::FindObjectOfType<Starter>(), delay, [] {
      SceneChange::Load(platform::SceneManager::GetActiveScene().buildIndex());
    });
  }
  // Frames of 1/60 s until the scene was built again (at most 5 s).
  int FramesUntilReload() {
    const int before = builds;
    int frames = 0;
    while (builds == before && frames < 300) {
      Step();
      ++frames;
    }
    return frames;
  }

  int builds = 0;
  int loadingShown = 0;
};

TEST_F(SceneFlowTest, FadeThenLoadAfterTheSameRealTimeAtAnyScale) {
  struct Case {
    float scale;
    float delay;
    bool loading;
    int frames;  // at 60 frames a second
  };
  for (Case k : {Case{0.0001f, 0.7f, true, 42},  // the workshop restart while building
                 Case{1.0f, 0.7f, false, 42},    // the same restart while driving
                 Case{0.0f, 0.7f, true, 42},     // pressed while a road pen stops time
                 Case{0.0001f, 0.5f, true, 30},  // from the pause menu
                 Case{1.0f, 0.5f, false, 30}}) {
    SCOPED_TRACE(testing::Message() << "scale " << k.scale << " delay " << k.delay);
    builds = 0;
    loadingShown = 0;
    Load();
    platform::Time::SetTimeScale(k.scale);
    Reload(k.delay);
    auto* fader = platform::FindObjectOfType<ScreenFader>();
    EXPECT_EQ(fader->fadeState, ScreenFader::FadeState::In);
    platform::Ref<ScreenFader> old = fader;
    Steps(k.frames - 3);
    ASSERT_TRUE(old) << "not loaded yet";
    EXPECT_EQ(builds, 1);
    // Paused, the screen stays clear; running, it is covered by now.
    EXPECT_FLOAT_EQ(old->fadeBalance, k.loading ? 0.0f : 1.0f);
    EXPECT_EQ(loadingShown, 0);
    const int more = FramesUntilReload();
    EXPECT_GE(more, 2);
    EXPECT_LE(more, 5);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(loadingShown, k.loading ? 1 : 0);
    EXPECT_FALSE(old) << "the old scene is gone";
    // The new scene's indicator waits hidden again.
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_TRUE(canvas);
    EXPECT_FALSE(canvas->transform()->children()[0]->gameObject()->activeSelf());
    platform::Time::SetTimeScale(1.0f);
  }
}

TEST_F(SceneFlowTest, ASceneWithoutFaderOrIndicatorStillLoads) {
  LoadScene([this] {
    ++builds;
    GameObject::Create("Starter")->AddComponent<Starter>();
  });
  platform::Time::SetTimeScale(0.0001f);
  Reload(0.7f);
  const int frames = FramesUntilReload();
  EXPECT_EQ(builds, 2);
  EXPECT_NEAR(frames, 42, 2);
  EXPECT_TRUE(testing_support::LogContains("no Canvas/Loading"));
}

TEST_F(SceneFlowTest, PauseFreezesOnlyARunningCar) {
  Load();
  GameObject* panel = GameObject::Create("PausePanel");
  panel->SetActive(false);
  GameObject* ex = GameObject::Create("ex");
  auto* pause = GameObject::Create("Pause")->AddComponent<game::Pause>();
  pause->pause = panel;
  pause->ex = ex;

  // Building: the panel shows, nothing else changes.
  Massive::play = false;
  Massive::time = false;
  platform::Time::SetTimeScale(0.5f);
  pause->Paus();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(ex->activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
  pause->Resume();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f);
  EXPECT_FALSE(Massive::time);

  // Driving: time all but stops and the workshop is told.
  Massive::play = true;
  Massive::time = true;
  pause->Paus();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(ex->activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.0001f);
  EXPECT_FALSE(Massive::time);
  pause->Resume();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(ex->activeSelf());
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_TRUE(Massive::time);
}

TEST_F(SceneFlowTest, TimeskaleStopKeepsTheScreenClear) {
  Load();
  auto* fader = platform::FindObjectOfType<ScreenFader>();
  fader->fadeState = ScreenFader::FadeState::In;
  Steps(5);
  ASSERT_GT(fader->fadeBalance, 0.0f);
  GameObject::Create("Slow")->AddComponent<game::Timeskale>()->Stop();
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.001f);
  Step();
  EXPECT_EQ(fader->fadeState, ScreenFader::FadeState::OutEnd);
  EXPECT_FLOAT_EQ(fader->fadeColor.a, 0.0f);
}

TEST_F(SceneFlowTest, CameraSizeByScreenShape) {
  struct Case {
    int width;
    float size;
  };
  for (Case k : {Case{2340, 5.0f}, Case{1920, 38.0f}, Case{1440, 45.0f}, Case{1620, 45.0f},
                 Case{1944, 38.0f}}) {
    platform::Screen::SetSize(k.width, 1080);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<platform::Camera>();
    c->orthographicSize = 5.0f;  // as the scene sets it
    GameObject::Create("Sizer")->AddComponent<game::ScreenSizeController>();
    EXPECT_FLOAT_EQ(c->orthographicSize, k.size) << k.width << " x 1080";
    platform::Destroy(cam);
    Step();
  }
  EXPECT_TRUE(testing_support::LogContains("2.16667"));
}

TEST_F(SceneFlowTest, KeptObjectOutlivesLoadsAndGivesTheDefaultPictureBackOnQuit) {
  Load();
  GameObject* keeper = GameObject::Create("Background");
  auto* keep = keeper->AddComponent<game::DontDestroyLoad>();
  keep->mat = std::make_shared<platform::Material>();
  keep->text = platform::Texture2D::Create(2, 2);
  keep->mat->mainTexture = platform::Texture2D::Create(4, 4);  // a downloaded picture
  platform::Ref<GameObject> kept = keeper;
  platform::SceneManager::LoadScene(3);
  Step();
  EXPECT_EQ(builds, 2);
  ASSERT_TRUE(kept);
  engine->SendApplicationQuit();
  EXPECT_EQ(keep->mat->mainTexture, keep->text);
}

}  // namespace
