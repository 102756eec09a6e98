// The day's map: its date read from the command line's form, a map decided
// by the date alone (the same whatever was played or drawn before it, and
// another the next day), laid at one difficulty without touching the maps'
// carried difficulty, its counter or the program's random sequence, and the
// day's best kept and only ever raised.
#include "levels/daily_map.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/stored_preferences.h"
#include "common/world.h"
#include "levels/finish_manager.h"
#include "levels/generator.h"
#include "levels/level_for_old.h"
#include "platform/math/random.h"
#include "platform/ui/text.h"
#include "workshop/level_bounds.h"

namespace {

using game::DailyMap;
using game::Generator;
using game::MapPlan;
using game::StoredPreferences;
using platform::GameObject;
using platform::Vector3;

DailyMap::Date D(const char* text) {
  const std::optional<DailyMap::Date> date = DailyMap::ParseDate(text);
  EXPECT_TRUE(date) << text;
  return date.value_or(DailyMap::Date{});
}

TEST(DailyDateTest, OnlyADayOfTheCalendarWrittenInFullIsADate) {
  struct Case {
    const char* text;
    bool good;
  };
  for (const Case& c :
       {Case{"2027-01-03", true}, Case{"2024-02-29", true}, Case{"0001-12-31", true},
        Case{"2023-02-29", false}, Case{"2027-13-01", false}, Case{"2027-00-10", false},
        Case{"2027-04-31", false}, Case{"0000-01-01", false}, Case{"2027-1-03", false},
        Case{"20270103", false}, Case{"2027-01-03 ", false}, Case{"+027-01-03", false},
        Case{"2027-01-+3", false}, Case{"", false}}) {
    const std::optional<DailyMap::Date> date = DailyMap::ParseDate(c.text);
    EXPECT_EQ(date.has_value(), c.good) << "'" << c.text << "'";
    if (date) {
      EXPECT_EQ(DailyMap::DateText(*date), c.text);
    }
  }
  EXPECT_EQ(DailyMap::DateNumber(D("2027-01-03")), 20270103);
  EXPECT_EQ(StoredPreferences::DailyBestKey(DailyMap::DateNumber(D("2027-01-03"))),
            "daily20270103best");
}

TEST(DailyDateTest, TheLastDaysRunBackAcrossTheMonthAndTheYear) {
  std::vector<std::string> texts;
  for (const DailyMap::Date& d : DailyMap::LastDays(D("2027-01-03")))
    texts.push_back(DailyMap::DateText(d));
  EXPECT_EQ(texts, (std::vector<std::string>{"2027-01-03", "2027-01-02", "2027-01-01", "2026-12-31",
                                             "2026-12-30", "2026-12-29", "2026-12-28"}));
}

class DailyMapTest : public testing_support::World {
 protected:
  // The day's map as the scene lays it: a finish at (5, 5), pieces named
  // after what they are.
  Generator* Lay(DailyMap::Date date) {
    finish = GameObject::Create("Finish");
    finish->transform()->SetPosition({5.0f, 5.0f, 0.0f});
    GameObject* host = GameObject::Create("Generator");
    host->SetActive(false);
    auto* g = host->AddComponent<Generator>();
    g->finish = finish->transform();
    g->bounds = GameObject::Create("Bounds")->AddComponent<game::LevelBounds>();
    g->coins = {"coin", [](GameObject&) {}};
    g->bomb = {"bomb", [](GameObject&) {}};
    g->pila = {"pila", [](GameObject&) {}};
    g->fixed = DailyMap::kDifficulty;
    g->seed = DailyMap::Seed(date);
    host->SetActive(true);
    return g;
  }
  // Where each kind of piece was put under "map", in order.
  static std::map<std::string, std::vector<Vector3>> Laid() {
    std::map<std::string, std::vector<Vector3>> out;
    for (platform::Transform* t : GameObject::Find("map")->transform()->children())
      out[t->gameObject()->name].push_back(t->position());
    return out;
  }

  GameObject* finish = nullptr;
};

TEST_F(DailyMapTest, ADateGivesOneMapWhateverCameBeforeAndTheNextDayAnother) {
  const MapPlan first = DailyMap::PlanOf(D("2027-01-03"));
  // Another seed and numbers drawn from the program's sequence, as a game
  // that has been played for a while has.
  platform::Random::InitState(99);
  for (int i = 0; i < 1000; ++i) platform::Random::value();
  EXPECT_EQ(DailyMap::PlanOf(D("2027-01-03")), first);
  EXPECT_NE(DailyMap::PlanOf(D("2027-01-04")), first);
  EXPECT_NE(DailyMap::PlanOf(D("2026-01-03")), first);
  // One difficulty, with bombs and saws: the map grows once as a tenth map does.
  ASSERT_TRUE(first.finish);
  EXPECT_EQ(first.coins.size(), 150u);
  EXPECT_EQ(first.bombs.size(), 26u);
  EXPECT_EQ(first.saws.size(), 14u);
}

TEST_F(DailyMapTest, TheGeneratorLaysTheDaysMapAndLeavesTheMapsAndTheRandomSequenceAlone) {
  StoredPreferences::SetInt(StoredPreferences::kLevOld, 4);
  StoredPreferences::SetFloat(StoredPreferences::kFactor, 2.0f);
  StoredPreferences::SetInt(StoredPreferences::kBomb, 30);
  StoredPreferences::SetInt(StoredPreferences::kCount, 120);
  game::LevelForOld::level = 4;
  platform::Random::InitState(7);
  const float expected = platform::Random::value();
  platform::Random::InitState(7);

  Lay(D("2027-01-03"));
  const MapPlan plan = DailyMap::PlanOf(D("2027-01-03"));
  const auto laid = Laid();
  EXPECT_EQ(laid.at("coin"), plan.coins);
  EXPECT_EQ(laid.at("bomb"), plan.bombs);
  EXPECT_EQ(laid.at("pila"), plan.saws);
  EXPECT_EQ(finish->transform()->position(), *plan.finish);

  EXPECT_EQ(platform::Random::value(), expected) << "the day's map drew from the game's sequence";
  EXPECT_EQ(StoredPreferences::LevOld(), 4);
  EXPECT_EQ(game::LevelForOld::level, 4);
  EXPECT_EQ(StoredPreferences::GetFloat(StoredPreferences::kFactor), 2.0f);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kBomb), 30);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCount), 120);
  EXPECT_FALSE(StoredPreferences::HasKey(StoredPreferences::kPila));
}

TEST_F(DailyMapTest, TheDaysBestIsKeptAndOnlyABetterScoreReplacesIt) {
  const DailyMap::Date day = D("2027-01-03"), next = D("2027-01-04");
  struct Case {
    int score;
    bool kept;
    int best;
  };
  EXPECT_EQ(DailyMap::Best(day), 0);
  for (const Case& c : {Case{0, false, 0}, Case{12, true, 12}, Case{7, false, 12},
                        Case{12, false, 12}, Case{13, true, 13}}) {
    EXPECT_EQ(DailyMap::Offer(day, c.score), c.kept) << c.score;
    EXPECT_EQ(DailyMap::Best(day), c.best) << c.score;
  }
  EXPECT_EQ(DailyMap::Best(next), 0) << "each day has a best of its own";
  // A stored value out of its range reads within it.
  StoredPreferences::SetInt(StoredPreferences::DailyBestKey(DailyMap::DateNumber(next)), -5);
  EXPECT_EQ(DailyMap::Best(next), 0);
}

// Played through: the coins taken on the day's map are its score, kept as
// the day's best at the finish, which counts no generated map.
TEST_F(DailyMapTest, TheCoinsTakenBeforeTheFinishAreTheDaysScore) {
  const DailyMap::Date day = D("2027-01-03");
  DailyMap::Offer(day, 2);
  Generator* g = Lay(day);
  auto* fm = GameObject::Create("Finish_manager")->AddComponent<game::Finish_manager>();
  fm->countsMaps = false;
  GameObject* panel = GameObject::Create("Panel");
  auto* score = panel->AddComponent<game::DailyScore>();
  score->map = g;
  score->finish = fm;
  score->date = day;
  score->score = GameObject::Create("Score")->AddComponent<platform::Text>();
  for (auto& row : score->days) row = GameObject::Create("Day")->AddComponent<platform::Text>();
  Step();
  EXPECT_EQ(score->score->text, "COINS 0");
  EXPECT_EQ(score->days[0]->text, "01-03   2");
  EXPECT_EQ(score->days[1]->text, "01-02   -");

  // Taken coins go at the end of the frame; the next one counts them.
  for (int i = 0; i < 3; ++i) platform::Destroy(g->placedCoins[static_cast<std::size_t>(i)].get());
  Steps(2);
  EXPECT_EQ(score->score->text, "COINS 3");
  EXPECT_EQ(DailyMap::Best(day), 2) << "kept only at the finish";
  fm->Finish();
  Steps(2);
  EXPECT_EQ(DailyMap::Best(day), 3);
  EXPECT_EQ(score->days[0]->text, "01-03   3");
  EXPECT_EQ(StoredPreferences::LevOld(), 1) << "the day's map is not one of the maps";
}

}  // namespace
