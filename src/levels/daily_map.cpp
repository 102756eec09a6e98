/*
 * Turns a calendar date into the day's map and its record. The date becomes one number, which is
 * both mixed into the seed for Generator::Plan and used to key the stored best, so a change to
 * that number would change the maps and lose the saved bests. DailyScore shows the stored bests at
 * the start, recounts the taken coins each frame and offers the count once the finish is reported.
 */
#include "levels/daily_map.h"

#include <charconv>
#include <ctime>

#include "base/stored_preferences.h"
#include "platform/core/debug.h"
#include "platform/core/shared_state.h"

namespace game {

using namespace std::chrono;

bool DailyMap::chosen = false;
std::optional<DailyMap::Date> DailyMap::fixedDate_;

namespace {

const bool kRegistered = platform::SharedState::Register("DailyMap", &DailyMap::ResetShared);

// The digits of `text` as a number, all of it.
std::optional<int> Digits(std::string_view text) {
  int n = 0;
  // from_chars would take a leading minus, so the first character must be a digit; otherwise
  // "-123" would pass as a year.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::string Padded(unsigned n, std::size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

}  // namespace

void DailyMap::ResetShared() {
  chosen = false;
  fixedDate_.reset();
}

std::optional<DailyMap::Date> DailyMap::ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::optional<int> y = Digits(text.substr(0, 4));
  const std::optional<int> m = Digits(text.substr(5, 2));
  const std::optional<int> d = Digits(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  // The digits alone would let 2027-13-01 or 2027-02-30 through; ok() checks the month and the
  // length of that month.
  const Date date{year(*y), month(static_cast<unsigned>(*m)), day(static_cast<unsigned>(*d))};
  // The year 0 would make a key with fewer digits than the others.
  if (!date.ok() || *y < 1) return std::nullopt;
  return date;
}

std::string DailyMap::DateText(Date date) {
  return Padded(static_cast<unsigned>(static_cast<int>(date.year())), 4) + "-" +
         Padded(static_cast<unsigned>(date.month()), 2) + "-" +
         Padded(static_cast<unsigned>(date.day()), 2);
}

// Year, month and day each get their own decimal places, so no two dates share a number and later
// dates have larger ones: 2027 * 10000 + 1 * 100 + 3 = 20270103.
int DailyMap::DateNumber(Date date) {
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(unsigned(date.month())) * 100 +
         static_cast<int>(unsigned(date.day()));
}

DailyMap::Date DailyMap::Today() {
  if (fixedDate_) return *fixedDate_;
  // The player's own calendar: the day turns at their midnight.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 127 and 0 stand for January 2027.
  return Date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
              day(static_cast<unsigned>(local.tm_mday))};
}

void DailyMap::FixDate(std::optional<Date> date) {
  fixedDate_ = date;
}

std::uint32_t DailyMap::Seed(Date date) {
  // Neighbouring days have neighbouring numbers; mixing them spreads their
  // seeds apart (the finaliser of a well-known 32-bit hash).
  auto h = static_cast<std::uint32_t>(DateNumber(date));
  // Each step can be undone (a xor with the value's own high bits, a multiplication by an odd
  // number), so two dates never share a seed. Changing a shift or a constant changes every day's
  // map.
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

MapPlan DailyMap::PlanOf(Date date) {
  // Plan raises the difficulty it is handed, so it works on a copy and every call starts from the
  // same constant.
  MapDifficulty d = kDifficulty;
  return Generator::Plan(d, Seed(date));
}

int DailyMap::Best(Date date) {
  return StoredPreferences::GetInt(StoredPreferences::DailyBestKey(DateNumber(date)));
}

bool DailyMap::Offer(Date date, int score) {
  // A tie keeps the old best. As a date without a best reads as 0, a run without coins stores
  // nothing.
  if (score <= Best(date)) return false;
  StoredPreferences::SetInt(StoredPreferences::DailyBestKey(DateNumber(date)), score);
  return true;
}

std::array<DailyMap::Date, DailyMap::kShownDays> DailyMap::LastDays(Date date) {
  std::array<Date, kShownDays> out;
  const sys_days first{date};
  // Subtracting on sys_days crosses the ends of months and years: from 2027-01-03, i = 3 gives
  // 2026-12-31.
  for (int i = 0; i < kShownDays; ++i) out[static_cast<std::size_t>(i)] = Date{first - days{i}};
  return out;
}

void DailyScore::Start() {
  ShowBests();
}

int DailyScore::Taken() const {
  if (!map) return 0;
  int taken = 0;
  // The reference to a placed coin turns empty once the coin is destroyed, so the empty entries
  // are the ones taken.
  for (const auto& coin : map->placedCoins)
    if (!coin) ++taken;
  return taken;
}

void DailyScore::Update() {
  const int taken = Taken();
  // shown_ starts at -1, so the first frame writes the text even when no coin is taken.
  if (taken != shown_ && score) score->text = "COINS " + std::to_string(taken);
  shown_ = taken;
  // Coins taken after the finish still change the text above but are not offered again.
  if (kept_ || !finish || !finish->isFinished) return;
  kept_ = true;
  if (DailyMap::Offer(date, taken))
    platform::Debug::Log("Daily map " + DailyMap::DateText(date) + ": a new best of " +
                         std::to_string(taken));
  ShowBests();
}

void DailyScore::ShowBests() {
  const auto last = DailyMap::LastDays(date);
  for (std::size_t i = 0; i < last.size(); ++i) {
    if (!days[i]) continue;
    const int best = DailyMap::Best(last[i]);
    // Month and day are enough within a week.
    days[i]->text = DailyMap::DateText(last[i]).substr(5) + "   " +
                    (best > 0 ? std::to_string(best) : std::string("-"));
  }
}

}  // namespace game
