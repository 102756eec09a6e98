#pragma once
// The day's map: one generated map a day, the same for every player on that
// date. Its seed comes from the date alone and it is laid at one difficulty,
// whatever maps were played before; the coins taken on the way to its
// finish are the day's score, and the best of each day is kept.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "levels/finish_manager.h"
#include "levels/generator.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

class DailyMap {
 public:
  using Date = std::chrono::year_month_day;

  /// The days whose bests are shown: today and the six before it.
  static constexpr int kShownDays = 7;
  /// Every day's map is laid as this one map of the series.
  static constexpr MapDifficulty kDifficulty{
      .level = 10, .factor = 1.4f, .coins = 150, .bombs = 24, .saws = 12, .r = 0};

  /// The mode selection's "DAILY" was pressed: the generated maps' scene builds the day's map
  /// instead of the next map, until the mode selection is built again.
  static bool chosen;

  // "2027-01-03"; nothing for any other text or a day the calendar lacks.
  static std::optional<Date> ParseDate(std::string_view text);
  static std::string DateText(Date date);
  // 20270103.
  static int DateNumber(Date date);

  // The date a fixed one was set to (the command line's --date), else the
  // local calendar's.
  static Date Today();
  static void FixDate(std::optional<Date> date);

  // The seed of the date's map; the date alone decides it.
  static std::uint32_t Seed(Date date);
  // Where the date's map puts its pieces.
  static MapPlan PlanOf(Date date);

  // The date's best score, 0 while there is none.
  static int Best(Date date);
  // Keeps `score` as the date's best when it beats it; says whether it did.
  static bool Offer(Date date, int score);
  // The date and the six days before it, the date first.
  static std::array<Date, kShownDays> LastDays(Date date);

  static void ResetShared();

 private:
  static std::optional<Date> fixedDate_;
};

// The day's score while it is played: the coins the map placed that are
// gone, shown as they go; at the finish it is offered as the day's best, and
// the last days' bests are shown again.
class DailyScore : public platform::Behaviour {
 public:
  /// The day's map, whose placed coins are counted; set by the scene.
  platform::Ref<Generator> map;
  /// The map's finish, which ends the day's run; set by the scene.
  platform::Ref<Finish_manager> finish;
  /// The day played; set by the scene.
  DailyMap::Date date{};
  /// Shows the coins taken so far; set by the scene.
  platform::Ref<platform::Text> score;
  /// Shows each of the last days and its best, today first; set by the scene.
  std::array<platform::Ref<platform::Text>, DailyMap::kShownDays> days;

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "DailyScore"; }

  // The coins of the map taken so far.
  int Taken() const;
  void ShowBests();

 private:
  int shown_ = -1;
  bool kept_ = false;
};

}  // namespace game
