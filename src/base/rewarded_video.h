#pragma once
// What the game asks of the rewarded-video service: is a video ready, show
// one, and tell me when a viewer has watched one to the end. The ad manager
// that plays the videos publishes itself here when it starts; until then
// there is none, and every reward button does nothing.
//
// The service pays its own 100 coins for every video watched to the end; a
// caller that wants another reward adds a listener after ShowReward, grants
// its own reward there, takes those coins back and removes the listener.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class RewardedVideo {
 public:
  struct Reward {
    std::string label;
    int amount = 0;
  };
  using Listener = std::function<void(const std::string& adUnitId, const Reward& reward)>;
  using ListenerId = std::uint64_t;

  // The coins the service itself pays for every video watched to the end.
  static constexpr int kDefaultReward = 100;

  // The live service, or none.
  static RewardedVideo* instance() { return instance_; }

  // Initialised and holding a loaded video that has not been shown.
  virtual bool CheckRewardedReady() const = 0;
  // Shows a video if one is ready; otherwise nothing happens.
  virtual void ShowReward() = 0;

  // Listeners are called in the order they were added, every time a video
  // is watched to the end, until they are removed.
  ListenerId AddRewardListener(Listener listener);
  void RemoveRewardListener(ListenerId id);
  bool HasRewardListener(ListenerId id) const;
  // Videos watched to the end since this service started.
  int rewardsEarned() const { return rewardsEarned_; }

  static void ResetShared();

 protected:
  RewardedVideo() = default;
  virtual ~RewardedVideo();
  RewardedVideo(const RewardedVideo&) = delete;
  RewardedVideo& operator=(const RewardedVideo&) = delete;

  // The service makes itself the live one (a later one replaces it).
  void Publish() { instance_ = this; }
  // A viewer watched a video to the end: every listener registered now is
  // called, unless an earlier one removed it. What they all store is kept
  // together, as one payment.
  void RewardEarned(const std::string& adUnitId, const Reward& reward);

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  static RewardedVideo* instance_;
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
  int rewardsEarned_ = 0;
};

}  // namespace game
