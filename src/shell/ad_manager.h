#pragma once
// The one object that talks to the rewarded-video service. It initialises the
// service when it starts, keeps one video loaded and ready, shows it when a
// reward button asks, and pays the default reward of 100 coins for every
// video watched to the end. Callers that want another reward (the level
// manager's skip, hint and three stars) reach it through RewardedVideo, add
// their listener after ShowReward and take the 100 coins back.
//
// It lives for the whole run: it keeps its object through scene loads. A
// scene that is entered again may create it again; that copy finds the live
// one and stays idle, so a video never pays twice.
#include <string>

#include "base/rewarded_video.h"
#include "base/settings.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/time/routine.h"

namespace game {

class AdManager : public platform::Behaviour, public RewardedVideo {
 public:
  /// The live manager, the first to start; none until one has started.
  static platform::Ref<AdManager> instance;
  /// The rewarded video unit asked for, from the game's settings.
  std::string rewardedAdUnitId = Settings::current().rewardedAdUnitId;
  /// The video service has initialised; set by its event.
  bool isInitialized = false;
  /// A video is loaded and may be shown; set and cleared by the video events.
  bool isRewardedReady = false;
  /// A video is on screen; set when one shows, cleared when it hides or fails.
  bool rewardedInShowing = false;

  // A load that fails is asked again after kFirstRetry seconds of real
  // time; each failure in a row doubles the wait, up to kLongestRetry, and a
  // video that loads brings it back to kFirstRetry. So a network that has no
  // video now does not leave the reward buttons off for the rest of the run,
  // and one that keeps failing is asked twice a minute at most.
  static constexpr float kFirstRetry = 1.0f;
  static constexpr float kLongestRetry = 30.0f;

  void Start() override;

  // Once the service has initialised: listens to its video events and loads
  // the first video.
  void Initialize();
  // Loads a video; for a control of the scene.
  void LoadRewarded();
  // Asks for a video once none is on screen.
  platform::Routine RewardedLoadIEnum();
  void ShowReward() override;
  bool CheckRewardedReady() const override;

  void OnRewardedVideoLoadedEvent(const std::string& adUnitId);
  void OnRewardedVideoFailedEvent(const std::string& adUnitId,
                                  const platform::RewardedVideoError& error);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                        const platform::RewardedVideoError& error);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
  void OnRewardedAdClickedEvent(const std::string& adUnitId);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId);
  // The default reward, the first listener of every video watched to the
  // end: 100 coins, whatever the network says the reward is.
  void OnRewardedVideoShownEvent(const std::string& adUnitId, const Reward& reward);

  // What the next retry after a failed load waits, in seconds.
  float retryDelay() const { return nextRetry_; }

  static void ResetShared();

 private:
  // The service's reward event, handed on to every reward listener.
  void OnRewardReceived(const std::string& adUnitId, const platform::RewardedVideoReward& reward);
  platform::Routine RetryLoad(float seconds);

  bool listening_ = false;
  float nextRetry_ = kFirstRetry;
  // Real time at which the retry under way asks again.
  double retryDue_ = -1.0;
};

}  // namespace game
