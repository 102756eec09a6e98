// The rating window: the stars a press fills, the thanks about four seconds
// later and the store page for four or five stars, the window gone about
// eight seconds after that, all in real time whatever the time scale; a star
// button whose name is no star; and the two level counters that show the
// window once each.
#include "scenes/rating_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "base/game_clock.h"
#include "base/settings.h"
#include "base/stored_preferences.h"
#include "common/recording_opener.h"
#include "common/world.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/input/input_system.h"
#include "platform/services/application.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_factory.h"
#include "scenes/designed_levels_scene.h"
#include "scenes/generated_levels_scene.h"

namespace {

using game::StoredPreferences;
using platform::GameObject;
using testing_support::LogContains;

// SetUp puts this address in the settings, and both the log line and the opener's record are
// matched against it.
constexpr const char* kStore = "https://store.example/kraylo?id=7";

// Puts the window alone on a bare canvas, with no level scene round it, so nothing but the test's
// own presses acts on it.
class RatingWindowTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Set before the window is built, so the address is in place whenever the window comes to read
    // it.
    game::Settings::current().storePageUrl = kStore;
    opener.emplace(dataDir);
    LoadScene([this] {
      window = game::RatingWindow(*platform::UiFactory::CreateCanvas("Canvas")->transform());
      window->SetActive(true);
    });
    Step();
  }
  // Invokes the button's handler directly, with no pointer or raycast. The star must still be in
  // the window under that name, as neither lookup is checked.
  static void Press(const std::string& star) {
    GameObject::Find("Canvas/Rating/" + star)->GetComponent<platform::Button>()->onClick.Invoke();
  }
  // Frames of 1/60 s until `seconds` of real time have passed since `from`.
  void RunUntil(double from, double seconds) {
    while (platform::Time::realtimeAsDouble() - from < seconds - 1e-9) Step();
  }
  static bool Filled(int star) {
    return IsShown("Canvas/Rating/" + std::to_string(star) + "/Full");
  }
  // Matches the log from the opening quote to the end of the address, so it answers at once
  // without waiting for the opener's record.
  bool Opened() const { return LogContains("Application::OpenURL: '" + std::string(kStore)); }

  // Optional because it is built from dataDir, in SetUp after the base has done its own.
  std::optional<testing_support::RecordingOpener> opener;
  // The scene owns the window, which is destroyed about twelve seconds after a press, so the tests
  // look it up by path instead of holding on to this.
  GameObject* window = nullptr;
};

struct StarPress {
  int star;
  float timeScale;
  bool opensStore;
};

class RatingPressTest : public RatingWindowTest, public ::testing::WithParamInterface<StarPress> {};

TEST_P(RatingPressTest, FillsThenThanksThenGoes) {
  const StarPress p = GetParam();
  platform::Time::SetTimeScale(p.timeScale);
  // Read before the press and in real time, so the same bounds hold when the time scale is
  // kStopped.
  const double pressed = platform::Time::realtimeAsDouble();
  Press(std::to_string(p.star));
  Step();
  // Stars fill up to the pressed one: a press on 3 fills 1, 2 and 3 and leaves 4 and 5 empty.
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(Filled(s), s <= p.star) << "star " << s;
  EXPECT_TRUE(IsShown("Canvas/Rating/Prompt"));

  RunUntil(pressed, 3.9);
  EXPECT_FALSE(IsShown("Canvas/Rating/Thanks"));
  EXPECT_FALSE(Opened());

  RunUntil(pressed, 4.1);
  EXPECT_FALSE(IsShown("Canvas/Rating/Prompt"));
  EXPECT_TRUE(IsShown("Canvas/Rating/Thanks"));
  EXPECT_EQ(TextAt("Canvas/Rating/Thanks"), "Thank you!");
  EXPECT_EQ(Opened(), p.opensStore);
  if (p.opensStore) {
    EXPECT_EQ(opener->Recorded(), "1\n" + std::string(kStore) + "\n");
  } else {
    // An opener started by mistake gets 100 ms of real time to write its record; checked at once,
    // a missing file would prove little.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(opener->record));
  }

  RunUntil(pressed, 11.9);
  EXPECT_TRUE(IsShown("Canvas/Rating"));
  RunUntil(pressed, 12.1);
  EXPECT_EQ(GameObject::Find("Canvas/Rating"), nullptr) << "the window is destroyed";
}

// Stars 3 and 4 sit on either side of the store page's threshold.
INSTANTIATE_TEST_SUITE_P(Stars, RatingPressTest,
                         ::testing::Values(StarPress{3, 1.0f, false}, StarPress{5, 1.0f, true},
                                           StarPress{1, 1.0f, false}, StarPress{4, 1.0f, true},
                                           // Held still, as while building or paused.
                                           StarPress{3, game::GameClock::kStopped, false},
                                           StarPress{5, game::GameClock::kStopped, true}),
                         [](const ::testing::TestParamInfo<StarPress>& i) {
                           // Star 3 and star 5 each run at both time scales, and GoogleTest needs
                           // unique names, so the scale is part of the name.
                           return "star" + std::to_string(i.param.star) +
                                  (i.param.timeScale < 1.0f ? "Stopped" : "Running");
                         });

TEST_F(RatingWindowTest, AStarButtonNamedWithNoStarIsASceneErrorThatChangesNothing) {
  // Found once and kept, since after the first renaming this path no longer leads to the button.
  GameObject* button = GameObject::Find("Canvas/Rating/3");
  // 0 and 6 lie just outside the range 1 to 5; "3x" and " 3" would pass as 3 in a lenient parse
  // such as std::stoi.
  for (const char* name : {"0", "6", "x", "3x", " 3", ""}) {
    button->name = name;
    // Made anew for each name, so its count covers one press and must be exactly 1.
    platform::SceneCheck::Tolerate tolerate;
    button->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(tolerate.count(), 1) << "'" << name << "'";
  }
  // Five seconds of frames, past the four after which an accepted press would have brought the
  // thanks.
  Steps(5 * 60);
  for (int s = 1; s <= 5; ++s) EXPECT_FALSE(Filled(s)) << "star " << s;
  EXPECT_TRUE(IsShown("Canvas/Rating/Prompt"));
  EXPECT_FALSE(IsShown("Canvas/Rating/Thanks"));
}

// The level scenes as the app loads them, with the counters' stored values.
struct Counter {
  // Only labels the case in the test's name; what gets loaded is decided by build and index.
  const char* scene;
  void (*build)();
  int index;
  std::string_view levelKey;
  int stored;  // the stored level the scene begins from
  std::string_view flagKey;
  bool shows;
};

class RatingCounterTest : public testing_support::World,
                          public ::testing::WithParamInterface<Counter> {
 protected:
  void Load() {
    const Counter& c = GetParam();
    platform::Screen::SetSize(1280, 720);
    // Load runs twice in a test, and the second run reuses the input system added by the first.
    engine->GetOrAddSystem<platform::InputSystem>();
    LoadScene(c.build, c.index);
    Step();
  }
};

TEST_P(RatingCounterTest, ShowsTheWindowOncePastLevelNine) {
  const Counter& c = GetParam();
  // Stored before the load, because the scene takes its level from it as it begins.
  StoredPreferences::SetInt(c.levelKey, c.stored);
  Load();
  EXPECT_EQ(IsShown("Canvas/Rating"), c.shows);
  // A case that shows nothing must leave the flag at 0, or the window would be used up before its
  // level came.
  EXPECT_EQ(StoredPreferences::GetInt(c.flagKey), c.shows ? 1 : 0);
  // The other counter's flag is its own.
  const std::string_view other =
      c.flagKey == StoredPreferences::kRate ? StoredPreferences::kRat : StoredPreferences::kRate;
  EXPECT_EQ(StoredPreferences::GetInt(other), 0);

  // Puts the level back to where the first load began, so in the cases that showed the window only
  // the flag can hold it back now.
  StoredPreferences::SetInt(c.levelKey, c.stored);
  Load();
  EXPECT_FALSE(IsShown("Canvas/Rating")) << "at most once";
}

// Each scene is tried at the lowest stored level that shows the window and at one below: 9 and 8
// for the designed levels, 10 and 9 for the generated ones. The designed labels are one above the
// stored value, the generated labels equal it.
INSTANTIATE_TEST_SUITE_P(
    Scenes, RatingCounterTest,
    ::testing::Values(Counter{"designed10", &game::BuildDesignedLevelsScene, 3,
                              StoredPreferences::kLevelN, 9, StoredPreferences::kRate, true},
                      Counter{"designed9", &game::BuildDesignedLevelsScene, 3,
                              StoredPreferences::kLevelN, 8, StoredPreferences::kRate, false},
                      Counter{"generated10", &game::BuildGeneratedLevelsScene, 4,
                              StoredPreferences::kLevOld, 10, StoredPreferences::kRat, true},
                      Counter{"generated9", &game::BuildGeneratedLevelsScene, 4,
                              StoredPreferences::kLevOld, 9, StoredPreferences::kRat, false}),
    [](const ::testing::TestParamInfo<Counter>& i) { return std::string(i.param.scene); });

}  // namespace
