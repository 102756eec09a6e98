#pragma once
// A list of listeners for one event of a platform service (a video was
// loaded, a day's reward was claimed). Listeners are called in the order
// they were added. A listener may add or remove listeners while it is being
// called: one added then waits for the next call, one removed is not called
// again, not even later in the same call. A listener added with an owner
// goes with it: once the owner has been destroyed it is never called, so a
// behaviour that leaves with its scene cannot be called back afterwards.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace platform {

template <class... Args>
class ServiceEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for Remove.
  int Add(Listener fn, const Object* owner = nullptr) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    if (owner) e->owner = owner->lifeToken();
    entries_.push_back(std::move(e));
    return entries_.back()->id;
  }
  // False when no listener had that id (or it was removed already).
  bool Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->removed = true;
      entries_.erase(it);
      return true;
    }
    return false;
  }
  void RemoveAll() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }
  // Listeners that would be called now.
  int listenerCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->Live(); }));
  }

  void Invoke(Args... args) {
    std::erase_if(entries_, [](const auto& e) { return !e->Live(); });
    const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& e : snapshot)
      if (e->Live() && e->fn) e->fn(args...);
  }

 private:
  struct Entry {
    int id = 0;
    Listener fn;
    std::shared_ptr<LifeToken> owner;  // none: the listener has no owner
    bool removed = false;
    bool Live() const { return !removed && (!owner || owner->alive); }
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace platform
