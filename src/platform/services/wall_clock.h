#pragma once
// The device's clock as the calendar on the wall reads it: seconds since
// 1970-01-01 00:00 UTC, the system's in the app, one that tests move by hand.
// Kept apart from the frame clock, which stands still while a headless run
// is not stepped and knows nothing of the date.
#include <cstdint>

namespace platform {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual std::int64_t Now() const = 0;
};

class SystemWallClock : public WallClock {
 public:
  std::int64_t Now() const override;
};

class SettableWallClock : public WallClock {
 public:
  // 2024-01-01 00:00 UTC unless told otherwise.
  explicit SettableWallClock(std::int64_t now = 1704067200) : now_(now) {}
  std::int64_t Now() const override { return now_; }
  void Set(std::int64_t now) { now_ = now; }
  void Advance(std::int64_t seconds) { now_ += seconds; }

 private:
  std::int64_t now_;
};

}  // namespace platform
