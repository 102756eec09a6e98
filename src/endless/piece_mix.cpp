/*
 * Moves pieces from a waiting list, sorted by unlock distance, into the spawner's choice as the
 * car's farthest distance reaches them.
 */
#include "endless/piece_mix.h"

#include <algorithm>
#include <string>

#include "platform/core/debug.h"

namespace game {

void PieceMix::Awake() {
  if (car) startX_ = car->position().x;
  // Unlock stops at the first piece out of reach, so order matters; equal distances keep the
  // scene's order.
  std::stable_sort(waiting.begin(), waiting.end(),
                   [](const auto& a, const auto& b) { return a.unlockAt < b.unlockAt; });
  // What is open from the start is there for the first spawn.
  Unlock();
}

void PieceMix::FixedUpdate() {
  if (!car) return;
  // Driving back never lowers the distance.
  distance = std::max(distance, car->position().x - startX_);
  if (!waiting.empty() && waiting.front().unlockAt <= distance) Unlock();
}

void PieceMix::Unlock() {
  // Without a spawner the pieces stay waiting.
  if (!spawner) return;
  std::size_t n = 0;
  while (n < waiting.size() && waiting[n].unlockAt <= distance) {
    spawner->SpawnObjects.push_back(waiting[n].piece);
    platform::Debug::Log("Endless: " + waiting[n].piece.name + " from " +
                         std::to_string(static_cast<int>(distance)));
    ++n;
  }
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace game
