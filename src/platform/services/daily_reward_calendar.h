#pragma once
// The daily reward: a cycle of seven days of rising rewards, one claim per
// local calendar day. Claiming on the day after the last claim moves on to
// the next day of the cycle (after day 7 comes day 1 again); missing a day
// starts the cycle again at day 1. A last claim dated after today (a clock
// set back, or a changed date) counts as tampered: it is logged, today
// counts as claimed, and the cycle starts again at day 1 tomorrow, so a
// date far ahead never holds the claims back for long.
//
// The state lives in the key-value store under two keys of its own, written
// together: kDateKey, the date of the last claim ("2024-03-09"), and kDayKey,
// the day of the cycle it paid (1..7; 0 after a repair, see below). State
// that cannot be read (a garbled date or day, one key without the other) is
// logged and repaired: the cycle starts again at day 1, and when even the
// date is lost today counts as claimed, since nobody can tell whether it was.
//
// The claim event follows at the start of the next frame, as the other
// services' events do; the claim is stored then, in one batch with whatever
// its listeners store, so a claim is never kept without its payment.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/engine_system.h"
#include "platform/render/sprite.h"
#include "platform/services/local_date.h"
#include "platform/services/service_event.h"

namespace platform {

class Engine;

struct DailyReward {
  int day = 1;  // 1..7, its place in the cycle
  std::string unit;
  int amount = 0;
  std::shared_ptr<Sprite> picture;  // none unless the game gives one
};

// Where the calendar stands today, for the reward window.
struct DailyRewardStatus {
  bool claimable = false;    // today's reward can be claimed now
  bool clockBehind = false;  // the last claim was after today (reset since)
  int day = 1;               // the day of the cycle the next claim pays
  int daysClaimed = 0;       // days of the current cycle already claimed (0..7)
  std::optional<LocalDate> lastClaim;
};

class DailyRewardCalendar : public EngineSystem {
 public:
  static constexpr int kDays = 7;
  static constexpr std::string_view kDateKey = "daily_reward_date";
  static constexpr std::string_view kDayKey = "daily_reward_day";
  using Rewards = std::array<DailyReward, kDays>;

  // 50, 75, 100, 150, 200, 250, 300 coins.
  static Rewards DefaultRewards();

  // The running engine's calendar; the first use adds one on the system's
  // local date with the default rewards. Without an engine, a spare one.
  static DailyRewardCalendar& Current();
  // Puts calendar into the engine in place of the one there.
  static DailyRewardCalendar& Install(Engine& engine,
                                      std::unique_ptr<DailyRewardCalendar> calendar);

  // No clock: the system's local date. Each reward's day is set from its place.
  explicit DailyRewardCalendar(std::shared_ptr<DateClock> clock = nullptr,
                               Rewards rewards = DefaultRewards());

  // Called with today's reward at the start of the frame after its claim.
  ServiceEvent<const DailyReward&> claimed;

  const Rewards& rewards() const { return rewards_; }
  const DailyReward& reward(int day) const;  // day 1..7, held to that range

  // Reads the stored state (repairing it if damaged).
  DailyRewardStatus Status();
  // Today's reward, claimed (stored with its event); nothing (and a log
  // line) when today has nothing to claim.
  std::optional<DailyReward> Claim();

  void Poll() override;

 private:
  struct Stored {
    std::optional<LocalDate> date;
    int day = 0;
  };
  Stored Read();
  bool Write(const LocalDate& date, int day);

  std::shared_ptr<DateClock> clock_;
  Rewards rewards_;
  struct Pending {
    LocalDate date;
    DailyReward reward;
  };
  // Claims made this frame, stored and paid in the next.
  std::vector<Pending> pending_;
};

}  // namespace platform
