#pragma once
// A rewarded-video service for tests: ready or not as the test says, it
// counts the videos it was asked to show, and pays its own 100 coins for
// every video watched to the end before the other listeners hear of it, as
// the ad manager does.
#include "base/rewarded_video.h"
#include "economy/coin_manager.h"

namespace testing_support {

class FakeRewardedVideo : public game::RewardedVideo {
 public:
  FakeRewardedVideo() {
    Publish();
    AddRewardListener([](const std::string&, const Reward&) {
      game::Coin_manager::coins += kDefaultReward;
      game::Coin_manager::CoinUpdate();
    });
  }

  bool CheckRewardedReady() const override { return ready; }
  void ShowReward() override {
    if (ready) ++shown;
  }
  // The viewer watched a video to the end.
  void WatchToEnd() { RewardEarned("0123456789abcdef", {"coins", kDefaultReward}); }
  // A video from a button of its own (the free-coins button), watched to the end.
  void FreeCoins() {
    ShowReward();
    WatchToEnd();
  }

  bool ready = true;
  int shown = 0;
};

}  // namespace testing_support
