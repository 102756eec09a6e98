#pragma once
// Bounds that what the game reads back must keep, whatever wrote it: a level
// file, a car record, a stored number. One place, so the level reader and the
// car reader refuse the same worlds.
#include <algorithm>
#include <climits>

namespace game {

// Every coordinate read from a file stays within this distance of the origin
// on each axis. Levels and cars are a few hundred units across; Box2D's time
// of impact gives up (and aborts) long before floats run out.
inline constexpr float kMaxWorldCoordinate = 10000.0f;

// value + by, held within lo..hi instead of wrapping: counts and balances
// stop at their end rather than turn negative.
constexpr int AddSaturated(int value, long long by, int lo = 0, int hi = INT_MAX) {
  const long long sum = static_cast<long long>(value) + std::clamp(by, -(1LL << 40), 1LL << 40);
  return static_cast<int>(std::clamp(sum, static_cast<long long>(lo), static_cast<long long>(hi)));
}

}  // namespace game
