/*
 * Holds what the rewarded video services share: finding or replacing the engine's service,
 * checking the form of ids, and the queue that carries events. Post fills the queue and Poll
 * empties it once a frame, after Advance has added what came due.
 */
#include "platform/services/rewarded_video_service.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"
#include "platform/services/house_rewarded_video_service.h"
#include "platform/time/time.h"

namespace platform {

RewardedVideoService& RewardedVideoService::Current() {
  Engine* engine = Engine::Current();
  if (!engine) {
    static NullRewardedVideoService none;
    return none;
  }
  // A service installed earlier wins; the house one is made only when the engine has none.
  if (auto* s = engine->GetSystem<RewardedVideoService>()) return *s;
  return Install(*engine, std::make_unique<HouseRewardedVideoService>());
}

RewardedVideoService& RewardedVideoService::Install(Engine& engine,
                                                    std::unique_ptr<RewardedVideoService> service) {
  while (auto* old = engine.GetSystem<RewardedVideoService>()) engine.RemoveSystem(old);
  return static_cast<RewardedVideoService&>(engine.AddSystem(std::move(service)));
}

bool RewardedVideoService::IsValidSdkKey(std::string_view key) {
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

bool RewardedVideoService::IsValidAdUnitId(std::string_view id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

void RewardedVideoService::Poll() {
  // Runs before the queue is taken, so what it posts goes out in this same Poll.
  Advance(Time::realtimeAsDouble());
  // What the listeners cause now waits for the next frame, so one event
  // never arrives from inside another's listener.
  std::vector<std::function<void()>> due;
  // Leaves queue_ empty, so a Post from a listener cannot disturb the loop below.
  due.swap(queue_);
  for (auto& deliver : due) deliver();
}

void RewardedVideoService::Post(std::function<void()> deliver) {
  queue_.push_back(std::move(deliver));
}

}  // namespace platform
