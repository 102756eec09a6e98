// The house rewarded videos: the order of their events on the main loop, the
// reward only for a video watched to its end, failing loads and shows, the
// panel taking the pointer, and the panel as it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/services/house_rewarded_video_service.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_world.h"

namespace {

using namespace platform;
using testing_support::LogContains;
using Events = std::vector<std::string>;

// The house video service is taken through Initialise, Load, Show and closing, and its events,
// written as strings into got, are compared with the expected sequence. Its calls return at once
// and the events come on later frames, so the tests let frames pass before they look. A load needs
// a finished initialisation, and a show needs a loaded video, which it uses up. Other tests cover
// what the panel does to the game's input, picture and scene loads, and the last ones the listener
// rules of ServiceEvent itself.
const std::string kKey =
    "kR4yL0-house_videos-ab12cd34ef56gh78ij90kl12mn34op56qr78st90uv12wx34yz56AB78CD90EF12GH";
// Sixteen lowercase hex digits; the badAdUnit case uses the same length in capitals and is
// refused.
const std::string kUnit = "0123456789abcdef";

// On the 1920 x 1080 screen: the lower part of the video, and the close button.
const Vector2 kOnVideo{960, 100};
// Screen y counts up from the bottom, so 985 of 1080 is near the top edge.
const Vector2 kOnClose{1825, 985};

// Delays in seconds, short but longer than a frame. Everything else keeps its default, including
// the reward of 100 coins that the tests expect.
HouseVideoSettings Quick() {
  HouseVideoSettings s;
  s.initialiseDelay = 0.5;
  s.loadDelay = 1.0;
  s.videoLength = 3.0;
  return s;
}

class RewardedVideoTest : public testing_support::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    // A slip in the key literal stops the test here instead of showing up later as a service that
    // never initialises.
    ASSERT_EQ(kKey.size(), 86u);
    // Install hands back the base type; the cast holds because the service installed is the one
    // made in this very call.
    videos = &static_cast<HouseRewardedVideoService&>(RewardedVideoService::Install(
        *engine, std::make_unique<HouseRewardedVideoService>(Quick())));
    Record();
  }

  void Record() {
    RewardedVideoEvents& e = videos->events;
    // Events for the usual unit stay short, as in "loaded"; any other unit is appended in
    // brackets, so an event for the wrong one breaks the comparison.
    auto unit = [](const std::string& u) { return u == kUnit ? "" : " (" + u + ")"; };
    auto code = [](const RewardedVideoError& err) {
      std::string s = " ";
      s += std::to_string(static_cast<int>(err.code));
      return s;
    };
    e.initialised.Add([this] { got.push_back("initialised"); });
    // The helpers are captured by value because they are locals of Record and the events come long
    // after it has returned.
    e.loaded.Add([=, this](const std::string& u) { got.push_back("loaded" + unit(u)); });
    e.loadFailed.Add([=, this](const std::string& u, const RewardedVideoError& err) {
      got.push_back("loadFailed" + code(err) + unit(u));
    });
    e.displayed.Add([=, this](const std::string& u) { got.push_back("displayed" + unit(u)); });
    e.failedToDisplay.Add([=, this](const std::string& u, const RewardedVideoError& err) {
      got.push_back("failedToDisplay" + code(err) + unit(u));
    });
    e.clicked.Add([=, this](const std::string& u) { got.push_back("clicked" + unit(u)); });
    e.hidden.Add([=, this](const std::string& u) { got.push_back("hidden" + unit(u)); });
    e.rewardReceived.Add([=, this](const std::string& u, const RewardedVideoReward& r) {
      got.push_back("reward " + r.label + " " + std::to_string(r.amount) + unit(u));
    });
  }

  // Real seconds, a frame at a time.
  void RunFor(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Brings a test to the point where a video is ready. The waits pass the delays of 0.5 s and 1.0
  // s by a tenth, and got is emptied so that the test sees just the events of its own steps.
  void InitialiseAndLoad() {
    videos->Initialise(kKey);
    RunFor(0.6);
    videos->Load(kUnit);
    RunFor(1.1);
    ASSERT_TRUE(videos->IsReady(kUnit));
    got.clear();
  }
  // Looks the panel up by name each time, since it comes and goes with the video; null means no
  // panel is up.
  GameObject* Panel() { return GameObject::Find(HouseRewardedVideoService::kPanelName); }

  HouseRewardedVideoService* videos = nullptr;
  Events got;
};

// The game stops its time while a video shows: nothing may depend on it.
class FullCycleTest : public RewardedVideoTest, public ::testing::WithParamInterface<float> {};

TEST_P(FullCycleTest, EventsComeInOrderOnLaterFramesAndTheRewardAfterTheCountdown) {
  Time::SetTimeScale(GetParam());
  videos->Initialise(kKey);
  // At sixty frames a second this is 27 frames, short of the 0.5 s delay; the six frames below
  // bring it to 0.55 s.
  RunFor(0.45);
  EXPECT_TRUE(got.empty()) << "initialised before its delay";
  EXPECT_FALSE(videos->isInitialised());
  RunFor(0.1);
  EXPECT_EQ(got, Events{"initialised"});

  videos->Load(kUnit);
  RunFor(0.9);
  EXPECT_FALSE(videos->IsReady(kUnit)) << "filled before its delay";
  RunFor(0.15);
  EXPECT_TRUE(videos->IsReady(kUnit));

  videos->Show(kUnit);
  // The displayed event is already due but must wait for a later frame, while readiness and
  // isShowing change inside the call.
  EXPECT_EQ(got, (Events{"initialised", "loaded"})) << "an event from inside Show";
  EXPECT_FALSE(videos->IsReady(kUnit)) << "a shown video is spent";
  EXPECT_TRUE(videos->isShowing());
  Step();
  ASSERT_NE(Panel(), nullptr);
  // A little under three seconds are left after one frame, and the number is rounded up.
  EXPECT_EQ(videos->secondsLeft(), 3);

  Click(kOnVideo);
  // With the few frames of the Step and the click this stays under the 3.0 s video; the 0.6 s that
  // follow pass its end.
  RunFor(2.5);
  EXPECT_EQ(got.back(), "clicked") << "rewarded before the countdown ran out";
  RunFor(0.6);
  EXPECT_EQ(videos->secondsLeft(), 0);
  EXPECT_TRUE(videos->isShowing()) << "the video stays up until it is closed";
  Click(kOnClose);
  Step();

  // The press on the close button brings hidden and no second clicked.
  EXPECT_EQ(
      got, (Events{"initialised", "loaded", "displayed", "clicked", "reward coins 100", "hidden"}));
  EXPECT_FALSE(videos->isShowing());
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_FALSE(videos->IsReady(kUnit)) << "ready again without a new load";

  // No new Initialise is needed, as initialisation outlasts the video.
  videos->Load(kUnit);
  RunFor(1.1);
  EXPECT_TRUE(videos->IsReady(kUnit)) << "the next load fills again";
}

// At 0.0001 a three-second countdown running on game time would take 30000 s, and at 0 it would
// never end.
INSTANTIATE_TEST_SUITE_P(TimeScales, FullCycleTest, ::testing::Values(1.0f, 0.0001f, 0.0f));

TEST_F(RewardedVideoTest, ClosingBeforeTheEndEarnsNothing) {
  InitialiseAndLoad();
  videos->Show(kUnit);
  RunFor(2.9);
  // About 0.1 s is left and still shows as 1, so 0 is not reached before the video has run out.
  EXPECT_EQ(videos->secondsLeft(), 1);
  Click(kOnClose);
  // Long past the video's full length, to show that closing also stops the countdown and no reward
  // follows later.
  RunFor(5.0);
  EXPECT_EQ(got, (Events{"displayed", "hidden"}));
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_FALSE(videos->IsReady(kUnit));
}

struct LoadCase {
  const char* name;
  HouseVideoSettings::Fill fill;
  bool initialise;
  std::string unit;
  Events expected;  // after 30 s
  bool recovers;    // a later load fills once loads fill again
};

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << c.name;
}

class LoadFailureTest : public RewardedVideoTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFailureTest, LeavesNothingReady) {
  const LoadCase& c = GetParam();
  // Set before the load, because the outcome of the load depends on it.
  videos->settings.fill = c.fill;
  if (c.initialise) {
    videos->Initialise(kKey);
    RunFor(0.6);
  }
  videos->Load(c.unit);
  RunFor(30.0);
  EXPECT_EQ(got, c.expected);
  EXPECT_FALSE(videos->IsReady(c.unit));
  if (!c.recovers) return;
  // In the neverFills case the first load is still unanswered at this point, and the unit must
  // take a second one all the same.
  videos->settings.fill = HouseVideoSettings::Fill::kAlways;
  videos->Load(c.unit);
  RunFor(1.1);
  EXPECT_TRUE(videos->IsReady(c.unit));
}

using Fill = HouseVideoSettings::Fill;
// The digits are the integer error codes: 1 before initialisation, 2 for a malformed unit, 3 for a
// failed load. The last two cases cannot recover by loading again: one never calls Initialise, and
// the other's unit stays malformed.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailureTest,
    ::testing::Values(
        LoadCase{"fails", Fill::kFail, true, kUnit, {"initialised", "loadFailed 3"}, true},
        LoadCase{"neverFills", Fill::kNever, true, kUnit, {"initialised"}, true},
        LoadCase{"beforeInitialised", Fill::kAlways, false, kUnit, {"loadFailed 1"}, false},
        LoadCase{"badAdUnit",
                 Fill::kAlways,
                 true,
                 "0123456789ABCDEF",
                 {"initialised", "loadFailed 2 (0123456789ABCDEF)"},
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedVideoTest, AFailingShowUsesTheVideoUpAndShowsNoPanel) {
  InitialiseAndLoad();
  videos->settings.showsFail = true;
  videos->Show(kUnit);
  // The video is spent inside Show, before the failure event has come.
  EXPECT_FALSE(videos->IsReady(kUnit));
  RunFor(1.0);
  EXPECT_EQ(got, Events{"failedToDisplay 6"});
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_FALSE(videos->isShowing());
}

TEST_F(RewardedVideoTest, ShowsWithoutAVideoToPlayFailAndLeaveTheOneOnScreen) {
  videos->Show(kUnit);
  Step();
  EXPECT_EQ(got, Events{"failedToDisplay 1"}) << "before initialisation";

  // This also empties got, so the failure from before initialisation does not appear in the next
  // comparison.
  InitialiseAndLoad();
  videos->Show("fedcba9876543210");
  Step();
  EXPECT_EQ(got, Events{"failedToDisplay 4 (fedcba9876543210)"}) << "nothing loaded for the unit";

  got.clear();
  videos->Show(kUnit);
  // The video on screen and the next one for the same unit are kept apart: this load fills while
  // the first still plays, and the second Show then fails with code 5 because a video is up.
  videos->Load(kUnit);
  RunFor(1.1);
  ASSERT_TRUE(videos->IsReady(kUnit)) << "a load while a video plays";
  videos->Show(kUnit);
  // 1.1 s and 2.0 s make 3.1 s since the first Show, just past its length, so the refused Show has
  // not restarted or stopped the countdown.
  RunFor(2.0);
  EXPECT_EQ(got, (Events{"displayed", "loaded", "failedToDisplay 5", "reward coins 100"}));
  EXPECT_TRUE(videos->isShowing());
}

TEST_F(RewardedVideoTest, AKeyOfTheWrongShapeNeverInitialises) {
  videos->Initialise("not-a-key");
  // Ten times the initialise delay, so the silence is not just an event still to come; a refused
  // key leaves a log line and no event.
  RunFor(5.0);
  EXPECT_FALSE(videos->isInitialised());
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(LogContains("SDK key"));
}

TEST_F(RewardedVideoTest, ThePanelTakesEveryPressFromTheGamesInterfaceAndWorld) {
  MakeCanvas();
  int gameClicks = 0;
  // The centre (960, 540) moved by -440 gives (960, 100), which is kOnVideo: the same press hits
  // this button without a video and the panel with one.
  UiFactory::CreateButton("Play", root(), At({0, -440}, {600, 160}), "Play")
      ->onClick.AddListener([&] { ++gameClicks; });
  const Vector2 empty{300, 700};

  Click(kOnVideo);
  Down(empty);
  EXPECT_FALSE(EventSystem::current()->PressClaimed()) << "the world's press before the video";
  Up();
  // Shows that the button does react; otherwise an unchanged count under the video would prove
  // nothing.
  ASSERT_EQ(gameClicks, 1);

  InitialiseAndLoad();
  videos->Show(kUnit);
  Step();
  Click(kOnVideo);
  Down(empty);
  EXPECT_TRUE(EventSystem::current()->PressClaimed());
  Up();
  Step();
  EXPECT_EQ(gameClicks, 1) << "the game's button under the video was pressed";
  // Both presses count as clicks on the video, also the one where the game has no interface of its
  // own.
  EXPECT_EQ(got, (Events{"displayed", "clicked", "clicked"}));
}

TEST_F(RewardedVideoTest, APanelTakenAwayCountsAsClosedWithoutReward) {
  InitialiseAndLoad();
  videos->Show(kUnit);
  Step();
  // The panel goes without the close button being pressed. The service must notice and still send
  // hidden, or a game waiting for it would stay paused; the wait below also passes the countdown's
  // end without a reward.
  Destroy(Panel());
  RunFor(5.0);
  EXPECT_EQ(got, (Events{"displayed", "hidden"}));
  EXPECT_FALSE(videos->isShowing());
  EXPECT_TRUE(LogContains("panel went away"));
}

// A reward that moves the game on (a skipped level) may load a scene while
// the video is still up.
TEST_F(RewardedVideoTest, ThePanelOutlivesASceneLoad) {
  InitialiseAndLoad();
  videos->Show(kUnit);
  // Past the countdown, so the reward is already given and closing after the scene load adds just
  // hidden.
  RunFor(3.1);
  LoadScene([] { GameObject::Create("Level"); });
  Step();
  ASSERT_NE(Panel(), nullptr);
  Click(kOnClose);
  Step();
  EXPECT_EQ(got, (Events{"displayed", "reward coins 100", "hidden"}));
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(RewardedVideoTest, ThePanelCoversTheScreenAndCountsDown) {
  UseScreen(480, 270);
  MakeCanvas();
  UiFactory::CreateImage("Backdrop", root(), {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}},
                         Color::red());
  InitialiseAndLoad();
  videos->Show(kUnit);
  Step();

  std::vector<Color32> frame;
  ASSERT_TRUE(render->ReadScreen(0, 0, 480, 270, frame));
  int red = 0;
  for (const Color32& c : frame) red += c == Color32{255, 0, 0, 255} ? 1 : 0;
  // Just pure red is counted, which finds gaps in the panel. A see-through panel would give a
  // blend instead, so the next check wants the panel's own colour unmixed.
  EXPECT_EQ(red, 0) << "the game shows through the video";
  EXPECT_EQ(Pixel(2, 20), Color32(Color{0.05f, 0.06f, 0.09f, 1.0f}));

  // The countdown's corner at the top left: white glyphs, changing each second.
  auto countdown = [&] {
    std::vector<Color32> px;
    // Rows count from the bottom, so 238 to 259 of 270 lie near the top.
    EXPECT_TRUE(render->ReadScreen(15, 238, 200, 22, px));
    return px;
  };
  const std::vector<Color32> three = countdown();
  int white = 0;
  for (const Color32& c : three) white += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
  EXPECT_GT(white, 20) << "no countdown drawn";
  RunFor(1.0);
  EXPECT_NE(countdown(), three) << "the countdown stands still";
}

TEST(ServiceEventTest, ListenersInOrderAndTheOnesThatLeaveAreNotCalled) {
  ServiceEvent<int> event;
  std::vector<std::string> calls;
  int once = 0;
  int later = 0;
  event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
  // The way a caller takes its own reward: it removes itself when called.
  once = event.Add([&](int) {
    calls.push_back("once");
    event.Remove(once);
  });
  event.Add([&](int) {
    calls.push_back("remover");
    // Takes effect within the running Invoke: the listener further down the list is skipped
    // although its turn was still to come.
    event.Remove(later);
    // A listener added during an Invoke waits for the next one. The first Invoke adds one, which
    // is called in the second; the one added in the second is never reached, so "added" appears
    // once.
    event.Add([&](int) { calls.push_back("added"); });
  });
  later = event.Add([&](int) { calls.push_back("removed before its turn"); });
  event.Invoke(1);
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "once", "remover", "first 2", "remover",
                                             "added"}));
}

class ServiceEventOwnerTest : public testing_support::World {};

TEST_F(ServiceEventOwnerTest, AListenerGoesWithItsOwner) {
  ServiceEvent<> event;
  int calls = 0;
  GameObject* owner = GameObject::Create("Owner");
  // The second argument ties the listener to the object's life, so nobody has to call Remove.
  event.Add([&] { ++calls; }, owner);
  event.Invoke();
  Destroy(owner);
  Step();
  event.Invoke();
  EXPECT_EQ(calls, 1);
  // Read after the second Invoke, so the test leaves open whether the listener is dropped when its
  // owner goes or at the next Invoke.
  EXPECT_EQ(event.listenerCount(), 0);
}

}  // namespace
