#include "base/rewarded_video.h"

#include <algorithm>

#include "platform/core/shared_state.h"

namespace game {

RewardedVideo* RewardedVideo::instance_ = nullptr;

namespace {
const bool kRegistered =
    platform::SharedState::Register("RewardedVideo", &RewardedVideo::ResetShared);
}  // namespace

void RewardedVideo::ResetShared() {
  instance_ = nullptr;
}

RewardedVideo::~RewardedVideo() {
  // A service that goes leaves no dangling live one behind.
  if (instance_ == this) instance_ = nullptr;
}

RewardedVideo::ListenerId RewardedVideo::AddRewardListener(Listener listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void RewardedVideo::RemoveRewardListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

bool RewardedVideo::HasRewardListener(ListenerId id) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [id](const Entry& e) { return e.id == id; });
}

void RewardedVideo::RewardEarned(const std::string& adUnitId, const Reward& reward) {
  ++rewardsEarned_;
  // Listeners remove themselves (and may add others) while they run: walk a
  // copy, and skip one that an earlier listener has removed.
  const std::vector<Entry> now = listeners_;
  for (const Entry& e : now)
    if (HasRewardListener(e.id)) e.fn(adUnitId, reward);
}

}  // namespace game
