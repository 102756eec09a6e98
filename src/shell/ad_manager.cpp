/*
 * Turns the video service's events into two flags, ready and showing, and keeps asking for the
 * next video. Start claims the shared instance and initialises the service, whose answer runs
 * Initialize to attach the video listeners and begin the first load. After that, a display, a
 * click, a close or a failed display starts RewardedLoadIEnum, which holds its request while a
 * video is showing; a failed load goes through a delayed retry instead. Earned rewards pass to the
 * reward listeners, the first of which pays the coins.
 */
#include "shell/ad_manager.h"

#include <algorithm>

#include "base/coin_purse.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/time/time.h"

namespace game {

platform::Ref<AdManager> AdManager::instance;

namespace {

const bool kRegistered = platform::SharedState::Register("AdManager", &AdManager::ResetShared);

platform::RewardedVideoService& Videos() {
  return platform::RewardedVideoService::Current();
}

// While a video is on screen the game's time stands still, so the wait for
// it to close runs in real time.
constexpr float kShowingPoll = 0.25f;

}  // namespace

void AdManager::ResetShared() {
  instance = nullptr;
}

void AdManager::Start() {
  // A second copy leaves before it adds any listener, so its isInitialized stays false and it
  // neither loads nor shows videos.
  if (instance && instance.get() != this) {
    platform::Debug::LogWarning(
        "AdManager: one is running already; this copy stays idle so no video pays twice");
    return;
  }
  platform::RewardedVideoService& videos = Videos();
  // Attached before Initialise is called, so an answer that comes during that call is not missed.
  videos.events.initialised.Add(
      [this] {
        // Must be set before Initialize, because the load it starts is skipped while this is
        // false.
        isInitialized = true;
        Initialize();
      },
      this);
  // The house videos have no second network behind them, so there are no
  // data-processing options to hand on.
  videos.Initialise(Settings::current().adSdkKey);
  // First of all the reward listeners, so the 100 coins are paid before a
  // caller that wants another reward takes them back.
  AddRewardListener([this](const std::string& adUnitId, const Reward& reward) {
    OnRewardedVideoShownEvent(adUnitId, reward);
  });
  instance = this;
  Publish();
  platform::DontDestroyOnLoad(gameObject());
}

void AdManager::Initialize() {
  // A repeated call must not attach the listeners again, or each event would be handled twice; it
  // still starts a load.
  if (!listening_) {
    listening_ = true;
    platform::RewardedVideoEvents& e = Videos().events;
    e.loaded.Add([this](const std::string& u) { OnRewardedVideoLoadedEvent(u); }, this);
    e.loadFailed.Add(
        [this](const std::string& u, const platform::RewardedVideoError& err) {
          OnRewardedVideoFailedEvent(u, err);
        },
        this);
    e.failedToDisplay.Add(
        [this](const std::string& u, const platform::RewardedVideoError& err) {
          OnRewardedAdFailedToDisplayEvent(u, err);
        },
        this);
    e.displayed.Add([this](const std::string& u) { OnRewardedAdDisplayedEvent(u); }, this);
    e.clicked.Add([this](const std::string& u) { OnRewardedAdClickedEvent(u); }, this);
    e.hidden.Add([this](const std::string& u) { OnRewardedAdHiddenEvent(u); }, this);
    e.rewardReceived.Add([this](const std::string& u,
                                const platform::RewardedVideoReward& r) { OnRewardReceived(u, r); },
                         this);
  }
  StartRoutine(RewardedLoadIEnum());
}

void AdManager::LoadRewarded() {
  StartRoutine(RewardedLoadIEnum());
}

// Loads asked for during a video wait here and go out once the showing flag clears. Before the
// service is initialised the request is dropped, not kept.
platform::Routine AdManager::RewardedLoadIEnum() {
  while (rewardedInShowing) co_await platform::WaitRealtime(kShowingPoll);
  if (isInitialized) Videos().Load(rewardedAdUnitId);
}

void AdManager::ShowReward() {
  platform::RewardedVideoService& videos = Videos();
  // Asks the service itself at the moment of showing instead of relying on the isRewardedReady
  // flag.
  if (isInitialized && videos.IsReady(rewardedAdUnitId)) videos.Show(rewardedAdUnitId);
  platform::Debug::Log("ShowRewarded");
}

bool AdManager::CheckRewardedReady() const {
  return isInitialized && isRewardedReady;
}

void AdManager::OnRewardedVideoLoadedEvent(const std::string&) {
  isRewardedReady = true;
  nextRetry_ = kFirstRetry;
}

void AdManager::OnRewardedVideoFailedEvent(const std::string&,
                                           const platform::RewardedVideoError& error) {
  isRewardedReady = false;
  // Several loads may be under way at once (one per event of a video on
  // screen); their failures share one retry.
  if (platform::Time::realtimeAsDouble() < retryDue_) return;
  // Taken before the doubling, so the first failure waits 1 second and the following ones 2, 4, 8,
  // 16 and then 30, since 32 is cut to the limit.
  const float wait = nextRetry_;
  nextRetry_ = std::min(nextRetry_ * 2.0f, kLongestRetry);
  // A failure at 10.0 with a wait of 1 sets this to 11.0, so another at 10.5 is ignored. The
  // starting value of -1 lets the first failure through.
  retryDue_ = platform::Time::realtimeAsDouble() + wait;
  platform::Debug::Log("AdManager: rewarded video failed to load (" + error.message +
                       "); asking again in " + std::to_string(static_cast<int>(wait)) + " s");
  StartRoutine(RetryLoad(wait));
}

platform::Routine AdManager::RetryLoad(float seconds) {
  co_await platform::WaitRealtime(seconds);
  // Another request may have brought a video during the wait, and then no new load is needed.
  if (!isRewardedReady) co_await RewardedLoadIEnum();
}

void AdManager::OnRewardedAdFailedToDisplayEvent(const std::string&,
                                                 const platform::RewardedVideoError&) {
  isRewardedReady = false;
  // Cleared before the load starts; left set, it would keep that load and those already waiting in
  // their loop.
  rewardedInShowing = false;
  StartRoutine(RewardedLoadIEnum());
}

void AdManager::OnRewardedAdDisplayedEvent(const std::string&) {
  // Set first, so the load started next waits until the video is closed or fails to display.
  rewardedInShowing = true;
  StartRoutine(RewardedLoadIEnum());
}

void AdManager::OnRewardedAdClickedEvent(const std::string&) {
  StartRoutine(RewardedLoadIEnum());
}

void AdManager::OnRewardedAdHiddenEvent(const std::string&) {
  isRewardedReady = false;
  rewardedInShowing = false;
  StartRoutine(RewardedLoadIEnum());
}

void AdManager::OnRewardReceived(const std::string& adUnitId,
                                 const platform::RewardedVideoReward& reward) {
  RewardEarned(adUnitId, {reward.label, reward.amount});
}

void AdManager::OnRewardedVideoShownEvent(const std::string&, const Reward&) {
  CoinPurse::Pay(kDefaultReward);
}

}  // namespace game
