#include "base/rewarded_video.h"

#include <algorithm>

#include "platform/core/shared_state.h"
#include "platform/storage/store_batch.h"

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
  // The service's coins and what the listeners grant (and take back) are
  // one payment: a kill between them keeps neither, so coins a listener
  // takes back are never kept and a grant is never lost.
  platform::StoreBatch payment("Rewarded video: the reward");
  // Listeners remove themselves (and may add others) while they run: walk a
  // copy, and skip one that an earlier listener has removed.
  const std::vector<Entry> now = listeners_;
  for (const Entry& e : now)
    if (HasRewardListener(e.id)) e.fn(adUnitId, reward);
}

}  // namespace game
