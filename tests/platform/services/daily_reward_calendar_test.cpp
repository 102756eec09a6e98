// The daily reward: one claim per local day, the seven-day cycle, clocks set
// back, missed days, stored state that survives restarts and damage.
#include "platform/services/daily_reward_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/world.h"
#include "platform/core/debug.h"
#include "platform/storage/player_prefs.h"

namespace {

using namespace platform;
using testing_support::LogContains;

// Four days before a leap day, so the cycle crosses the end of February.
constexpr LocalDate kStart{2024, 2, 26};

class DailyRewardTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The fixture keeps its own share of the clock, so a calendar made by a later Restart runs on
    // the same date and OnDay reaches whichever calendar is current.
    clock = std::make_shared<SettableDateClock>(kStart);
    Restart();
  }
  // A new calendar over the same store, as a new run of the game has.
  void Restart() {
    // The pointer and the listener both belong to one calendar, so each Restart has to set them
    // again. Without the new listener, paid would stay empty and Claim would report a missing
    // event.
    calendar = &DailyRewardCalendar::Install(*engine, std::make_unique<DailyRewardCalendar>(clock));
    calendar->claimed.Add([this](const DailyReward& r) { paid.push_back(r.amount); });
  }
  // The offset counts from kStart, not from the day set last: OnDay(3) is 2024-02-29 whatever came
  // before, and OnDay(-1) is 2024-02-25.
  void OnDay(int offset) { clock->Set(kStart.AddDays(offset)); }
  // What a claim now pays, once its event has come (0: nothing).
  int Claim() {
    // Checks a claim by two routes: the value returned at once and the event that arrives during
    // the next Step. Both must agree on whether anything was paid and how much.
    const std::optional<DailyReward> r = calendar->Claim();
    EXPECT_TRUE(paid.empty()) << "the claim event came from inside Claim";
    Step();
    int sum = 0;
    for (int amount : paid) sum += amount;
    EXPECT_EQ(paid.size(), r ? 1u : 0u) << "one event per claim";
    if (r) {
      EXPECT_EQ(r->amount, sum);
    }
    // Emptied for the next call, whose first check would otherwise take this payment for an event
    // sent from inside Claim.
    paid.clear();
    return sum;
  }
  // Counts over the whole log, which this fixture does not clear between claims. An unchanged
  // count after a second claim therefore means that no new line was written.
  int DamageLines() {
    int n = 0;
    for (const std::string& line : Debug::Lines())
      n += line.find("Daily reward: the stored") != std::string::npos ? 1 : 0;
    return n;
  }

  std::shared_ptr<SettableDateClock> clock;
  DailyRewardCalendar* calendar = nullptr;
  std::vector<int> paid;
};

struct DayStep {
  int day;  // days after kStart
  int pays;
};
struct SequenceCase {
  const char* name;
  std::vector<DayStep> steps;
  // When true, a new calendar is installed before every step, the first included, so only what was
  // stored can carry the cycle on.
  bool restartEachStep = false;
};

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stay beside
// SequenceCase. Failures then show the case's name instead of its bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << c.name;
}

class DailyRewardSequenceTest : public DailyRewardTest,
                                public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(DailyRewardSequenceTest, PaysWhatTheCalendarAllows) {
  int i = 0;
  for (const DayStep& s : GetParam().steps) {
    // The restart comes before the date moves, so the new calendar starts on the previous step's
    // day and meets the change while running.
    if (GetParam().restartEachStep) Restart();
    OnDay(s.day);
    EXPECT_EQ(Claim(), s.pays) << "step " << i << ", " << clock->Today().ToString();
    ++i;
  }
}

// A pay of 0 means the claim was refused. In the missed-day case the claims fall on days 0 and 1,
// then 3: two days after the last claim the cycle pays 50 again, and day 4 follows with 75. The
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRewardSequenceTest,
    ::testing::Values(
        SequenceCase{"twoClaimsOnOneDayPayOnce", {{0, 50}, {0, 0}}},
        SequenceCase{
            "sevenRisingDaysThenTheCycleAgain",
            {{0, 50}, {1, 75}, {2, 100}, {3, 150}, {4, 200}, {5, 250}, {6, 300}, {7, 50}, {8, 75}}},
        // A last claim after today counts as tampered: today counts as
        // claimed, and the cycle starts again the next day.
        SequenceCase{"aClockSetBackADayCountsAsClaimedThenStartsAgain",
                     {{0, 50}, {1, 75}, {0, 0}, {1, 50}, {2, 75}}},
        SequenceCase{"aClockSetFarBackDoesNotHoldTheClaimsBackUntilThen",
                     {{0, 50}, {-400, 0}, {-400, 0}, {-399, 50}, {-398, 75}}},
        SequenceCase{"aMissedDayStartsAgainAtDayOne", {{0, 50}, {1, 75}, {3, 50}, {4, 75}}},
        SequenceCase{"theStateOutlivesARestart", {{0, 50}, {0, 0}, {1, 75}, {1, 0}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardTest, TheStatusTellsTheWindowWhereTheCycleStands) {
  DailyRewardStatus st = calendar->Status();
  EXPECT_TRUE(st.claimable);
  EXPECT_EQ(st.day, 1);
  EXPECT_FALSE(st.lastClaim.has_value());

  for (int d = 0; d < 3; ++d) {
    OnDay(d);
    Claim();
  }
  // After the third claim, day already names the next reward, 4, though nothing can be claimed
  // until tomorrow. The store holds the other number, the last day claimed, 3.
  st = calendar->Status();
  EXPECT_FALSE(st.claimable);
  EXPECT_EQ(st.day, 4);
  EXPECT_EQ(st.daysClaimed, 3);
  EXPECT_EQ(PlayerPrefs::GetString(DailyRewardCalendar::kDateKey), "2024-02-28");
  EXPECT_EQ(PlayerPrefs::GetInt(DailyRewardCalendar::kDayKey), 3);

  // 2024-02-29 is one day after the stored 2024-02-28, so the cycle goes on over the leap day.
  OnDay(3);
  st = calendar->Status();
  EXPECT_TRUE(st.claimable);
  EXPECT_EQ(st.day, 4);
  OnDay(-1);
  // Asking for the status is not a pure read here: the first call finds the stored 2024-02-28
  // after today, reports it and resets the state, so the second call no longer sees a clock set
  // back.
  EXPECT_TRUE(calendar->Status().clockBehind);
  EXPECT_TRUE(LogContains("is after today (2024-02-25); counted as tampered"));
  EXPECT_FALSE(calendar->Status().clockBehind) << "reset once";
  OnDay(5);
  st = calendar->Status();
  EXPECT_TRUE(st.claimable);
  EXPECT_EQ(st.day, 1) << "a missed day";
  EXPECT_EQ(st.daysClaimed, 0);
}

struct DamageCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; they reach the
  // store through PlayerPrefs alone.
  void (*store)();  // writes the damaged state; kStart is "today"
  int paysToday;
  int paysTomorrow;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class DailyRewardDamageTest : public DailyRewardTest,
                              public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DailyRewardDamageTest, StartsTheCycleAgainWithALogLineAndNeverPaysTwice) {
  // SetUp has already installed the calendar by now, so the damage is noticed only because Claim
  // looks at the store again.
  GetParam().store();
  EXPECT_EQ(Claim(), GetParam().paysToday);
  EXPECT_EQ(DamageLines(), 1);
  OnDay(1);
  EXPECT_EQ(Claim(), GetParam().paysTomorrow);
  EXPECT_EQ(DamageLines(), 1) << "the damage is repaired, not met again";
}

using K = DailyRewardCalendar;
// The date decides the outcome. If it cannot be read, or says today, the case pays 0 now and 50
// tomorrow; if it says yesterday, only the day number is lost and it pays 50 now and 75 tomorrow.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRewardDamageTest,
    ::testing::Values(
        // Without a date nobody knows whether today was paid: tomorrow is day 1.
        DamageCase{"garbledDate",
                   [] {
                     PlayerPrefs::SetString(K::kDateKey, "2024-02-2#");
                     PlayerPrefs::SetInt(K::kDayKey, 3);
                   },
                   0, 50},
        DamageCase{"impossibleDate",
                   [] {
                     // Well formed, but 2023 is not a leap year, so the day does not exist.
                     PlayerPrefs::SetString(K::kDateKey, "2023-02-29");
                     PlayerPrefs::SetInt(K::kDayKey, 3);
                   },
                   0, 50},
        DamageCase{"dateOfTheWrongType",
                   [] {
                     PlayerPrefs::SetInt(K::kDateKey, 20240225);
                     PlayerPrefs::SetInt(K::kDayKey, 3);
                   },
                   0, 50},
        DamageCase{"dayWithoutDate", [] { PlayerPrefs::SetInt(K::kDayKey, 3); }, 0, 50},
        // The date says yesterday: today is not paid yet, so day 1 pays now.
        DamageCase{"dayOutOfRange",
                   [] {
                     // The cycle has seven days, so 9 cannot be a day that was claimed.
                     PlayerPrefs::SetString(K::kDateKey, "2024-02-25");
                     PlayerPrefs::SetInt(K::kDayKey, 9);
                   },
                   50, 75},
        DamageCase{"dayOfTheWrongType",
                   [] {
                     PlayerPrefs::SetString(K::kDateKey, "2024-02-25");
                     PlayerPrefs::SetString(K::kDayKey, "three");
                   },
                   50, 75},
        DamageCase{"dateWithoutDay", [] { PlayerPrefs::SetString(K::kDateKey, "2024-02-25"); }, 50,
                   75},
        // The date says today: today stays paid.
        DamageCase{"garbledDayClaimedToday",
                   [] {
                     PlayerPrefs::SetString(K::kDateKey, "2024-02-26");
                     PlayerPrefs::SetInt(K::kDayKey, -4);
                   },
                   0, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalDateTest, ReadsOnlyRealDaysAndCountsAcrossMonthsAndYears) {
  EXPECT_EQ(LocalDate::Parse("2024-02-29"), (LocalDate{2024, 2, 29}));
  // Apart from the last two, the strings each miss by a single detail, such as a one-digit month,
  // a trailing space or a 31st of April.
  for (const char* bad : {"2023-02-29", "2024-2-29", "2024-02-29 ", "2024-13-01", "2024-04-31",
                          "2024-00-10", "abcd-ef-gh", ""})
    EXPECT_FALSE(LocalDate::Parse(bad).has_value()) << bad;

  EXPECT_EQ((LocalDate{2024, 2, 28}).AddDays(2), (LocalDate{2024, 3, 1}));
  EXPECT_EQ((LocalDate{2023, 12, 31}).AddDays(1), (LocalDate{2024, 1, 1}));
  EXPECT_EQ((LocalDate{2024, 3, 1}).AddDays(-1), (LocalDate{2024, 2, 29}));
  // 366 because the span holds 2024-02-29.
  EXPECT_EQ((LocalDate{2025, 1, 1}).DaysSince({2024, 1, 1}), 366);
  EXPECT_EQ((LocalDate{2024, 3, 9}).ToString(), "2024-03-09");
}

}  // namespace
