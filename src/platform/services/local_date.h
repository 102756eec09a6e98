#pragma once
// A day of the local calendar, and the clocks that say which day it is: the
// system's local time in the app, a date that tests set by hand.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  // "2024-03-09"; nothing for any other text or a day the calendar lacks.
  static std::optional<LocalDate> Parse(std::string_view text);
  std::string ToString() const;
  bool valid() const;

  // Days since 1970-01-01 (negative before it).
  int DayNumber() const;
  static LocalDate FromDayNumber(int days);
  LocalDate AddDays(int days) const { return FromDayNumber(DayNumber() + days); }
  // Whole days from earlier to this date (negative when earlier is later).
  int DaysSince(const LocalDate& earlier) const { return DayNumber() - earlier.DayNumber(); }

  bool operator==(const LocalDate&) const = default;
};

class DateClock {
 public:
  virtual ~DateClock() = default;
  virtual LocalDate Today() const = 0;
};

// The system clock in the player's own time zone.
class SystemDateClock : public DateClock {
 public:
  LocalDate Today() const override;
};

class SettableDateClock : public DateClock {
 public:
  explicit SettableDateClock(LocalDate today = {2024, 1, 1}) : today_(today) {}
  LocalDate Today() const override { return today_; }
  void Set(LocalDate today) { today_ = today; }
  void AdvanceDays(int days) { today_ = today_.AddDays(days); }

 private:
  LocalDate today_;
};

}  // namespace platform
