/*
 * Turns calendar dates into text and day counts and back, and reads today's date from the system.
 * Date arithmetic goes through the day count, so month lengths and leap years are left to
 * std::chrono.
 */
#include "platform/services/local_date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {
namespace {

std::chrono::year_month_day Ymd(const LocalDate& d) {
  return std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
         std::chrono::day{static_cast<unsigned>(d.day)};
}

// Does no bounds check: Parse has made sure of ten characters first.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<LocalDate> LocalDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  LocalDate d;
  if (!ReadDigits(text, 0, 4, d.year) || !ReadDigits(text, 5, 2, d.month) ||
      !ReadDigits(text, 8, 2, d.day))
    return std::nullopt;
  // Digits alone are not enough: "2024-02-30" gets this far and is refused here.
  if (!d.valid()) return std::nullopt;
  return d;
}

std::string LocalDate::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

bool LocalDate::valid() const {
  // The ranges come first because chrono's month and day hold small unsigned values, which a
  // larger number may not survive.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && Ymd(*this).ok();
}

int LocalDate::DayNumber() const {
  // 2024-03-09 gives 19791, and FromDayNumber(19791) gives that date back.
  return static_cast<int>(std::chrono::sys_days(Ymd(*this)).time_since_epoch().count());
}

LocalDate LocalDate::FromDayNumber(int days) {
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

LocalDate SystemDateClock::Today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Without a local time, the UTC day stands in.
  if (!localtime_r(&now, &local)) return LocalDate::FromDayNumber(static_cast<int>(now / 86400));
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
