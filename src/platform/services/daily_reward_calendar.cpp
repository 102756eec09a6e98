#include "platform/services/daily_reward_calendar.h"

#include <algorithm>
#include <utility>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/storage/player_prefs.h"
#include "platform/storage/store_batch.h"

namespace platform {

DailyRewardCalendar::Rewards DailyRewardCalendar::DefaultRewards() {
  Rewards r;
  const int amounts[kDays] = {50, 75, 100, 150, 200, 250, 300};
  for (int i = 0; i < kDays; ++i) r[i] = {i + 1, "coins", amounts[i], nullptr};
  return r;
}

DailyRewardCalendar& DailyRewardCalendar::Current() {
  Engine* engine = Engine::Current();
  if (!engine) {
    static DailyRewardCalendar spare;
    return spare;
  }
  if (auto* c = engine->GetSystem<DailyRewardCalendar>()) return *c;
  return Install(*engine, std::make_unique<DailyRewardCalendar>());
}

DailyRewardCalendar& DailyRewardCalendar::Install(Engine& engine,
                                                  std::unique_ptr<DailyRewardCalendar> calendar) {
  while (auto* old = engine.GetSystem<DailyRewardCalendar>()) engine.RemoveSystem(old);
  return static_cast<DailyRewardCalendar&>(engine.AddSystem(std::move(calendar)));
}

DailyRewardCalendar::DailyRewardCalendar(std::shared_ptr<DateClock> clock, Rewards rewards)
    : clock_(clock ? std::move(clock) : std::make_shared<SystemDateClock>()),
      rewards_(std::move(rewards)) {
  for (int i = 0; i < kDays; ++i) rewards_[i].day = i + 1;
}

const DailyReward& DailyRewardCalendar::reward(int day) const {
  return rewards_[std::clamp(day, 1, kDays) - 1];
}

DailyRewardCalendar::Stored DailyRewardCalendar::Read() {
  // A claim waiting for its frame is today's, though not stored yet.
  if (!pending_.empty()) return {pending_.back().date, pending_.back().reward.day};
  const bool hasDate = PlayerPrefs::HasKey(kDateKey);
  const bool hasDay = PlayerPrefs::HasKey(kDayKey);
  if (!hasDate && !hasDay) return {};  // never claimed

  // A key of another type reads as its fallback, which is never valid.
  const std::string dateText = PlayerPrefs::GetString(kDateKey);
  const int day = PlayerPrefs::GetInt(kDayKey, -1);
  const std::optional<LocalDate> date = LocalDate::Parse(dateText);
  if (date && day >= 0 && day <= kDays) return {date, day};

  const LocalDate today = clock_->Today();
  if (date) {
    // The day of the cycle is lost but not the date: the cycle starts again,
    // and a claim made today still counts.
    Debug::LogWarning(
        "Daily reward: the stored day of the cycle is damaged; the cycle starts "
        "again at day 1 (last claim " +
        date->ToString() + ")");
    Write(*date, 0);
    return {date, 0};
  }
  // Without the date nobody knows whether today was claimed: today counts as
  // claimed, and tomorrow the cycle starts again at day 1.
  Debug::LogWarning("Daily reward: the stored date of the last claim is damaged ('" +
                    dateText.substr(0, 40) + "'); the cycle starts again at day 1 tomorrow");
  Write(today, 0);
  return {today, 0};
}

bool DailyRewardCalendar::Write(const LocalDate& date, int day) {
  // Both keys or neither: a claim half written would read as damaged.
  const bool batch = PlayerPrefs::Begin();
  PlayerPrefs::SetString(kDateKey, date.ToString());
  PlayerPrefs::SetInt(kDayKey, day);
  if (batch && !PlayerPrefs::Commit()) {
    PlayerPrefs::Rollback();
    Debug::LogError("Daily reward: the state of " + date.ToString() + " could not be stored");
    return false;
  }
  return true;
}

DailyRewardStatus DailyRewardCalendar::Status() {
  Stored s = Read();
  DailyRewardStatus st;
  st.lastClaim = s.date;
  if (!s.date) {
    st.claimable = true;
    return st;
  }
  const LocalDate today = clock_->Today();
  if (today.DaysSince(*s.date) < 0) {
    // A claim after today was made under a clock set wrong, or the date was
    // changed: it would hold every claim back until then. As with a lost
    // date, today counts as claimed and the cycle starts again tomorrow.
    Debug::LogWarning("Daily reward: the last claim (" + s.date->ToString() + ") is after today (" +
                      today.ToString() +
                      "); counted as tampered, the cycle starts again at day 1 tomorrow");
    st.clockBehind = true;
    Write(today, 0);
    s = {today, 0};
    st.lastClaim = s.date;
  }
  const int since = today.DaysSince(*s.date);
  const int next = s.day % kDays + 1;
  if (since == 1) {
    st.claimable = true;
    st.day = next;
    st.daysClaimed = s.day == kDays ? 0 : s.day;
  } else if (since > 1) {
    st.claimable = true;  // a day was missed: the cycle starts again
  } else {
    // Claimed today already.
    st.day = next;
    st.daysClaimed = s.day;
  }
  return st;
}

std::optional<DailyReward> DailyRewardCalendar::Claim() {
  const DailyRewardStatus st = Status();
  if (!st.claimable) {
    Debug::Log("Daily reward: today's reward was claimed already");
    return std::nullopt;
  }
  const LocalDate today = clock_->Today();
  const DailyReward& r = reward(st.day);
  Debug::Log("Daily reward: day " + std::to_string(st.day) + " claimed on " + today.ToString() +
             ": " + std::to_string(r.amount) + " " + r.unit);
  pending_.push_back({today, r});
  return r;
}

void DailyRewardCalendar::Poll() {
  std::vector<Pending> due;
  due.swap(pending_);
  for (const Pending& p : due) {
    // The claim and what its listeners pay for it are kept together: a
    // day is never marked claimed without its coins, nor paid twice.
    StoreBatch claim("Daily reward: the claim of " + p.date.ToString());
    if (!Write(p.date, p.reward.day)) continue;
    claimed.Invoke(p.reward);
  }
}

}  // namespace platform
