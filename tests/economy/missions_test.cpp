// The ten missions: each pays once when its goal is reached by the time the
// scene begins, with a popup of its own; the rows show what each pays or
// that it was passed; ids outside the table only refresh the balance.
#include <gtest/gtest.h>

#include <string>

#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "common/world.h"
#include "economy/coin_manager.h"
#include "economy/mission_row.h"
#include "economy/missions_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/notification_manager.h"

namespace {

using game::Coin_manager;
using game::MassiveShared;
using game::Missions_manager;
using game::NotificationManager;
using game::StoredPreferences;
using platform::GameObject;
using platform::UiFactory;

constexpr double kFrame = 1.0 / 60.0;

std::string TextOf(GameObject* go, const char* child = nullptr) {
  if (!go) return "<none>";
  if (child) {
    platform::Transform* t = go->transform()->Find(child);
    if (!t) return "<no " + std::string(child) + ">";
    go = t->gameObject();
  }
  auto* text = go->GetComponent<platform::Text>();
  return text ? text->text : "<no text>";
}

bool Shown(GameObject* row, const char* child) {
  platform::Transform* t = row->transform()->Find(child);
  return t && t->gameObject()->activeSelf();
}

class MissionsTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    StoredPreferences::SetInt(StoredPreferences::kCoins, 20);
    canvas = UiFactory::CreateCanvas()->transform();
    balance = UiFactory::CreateText("Coins", canvas, {}, "");
    balance->gameObject()->AddComponent<Coin_manager>();
    list = UiFactory::CreateObject("List", canvas, {});

    popup = UiFactory::CreateObject("Notification", canvas, {});
    UiFactory::CreateText("text", popup->transform(), {}, "");
    UiFactory::CreateText("Coins", popup->transform(), {}, "");
    popup->SetActive(false);
    auto* notes =
        UiFactory::CreateObject("Notifications", canvas, {})->AddComponent<NotificationManager>();
    notes->notification = popup;
  }
  // The manager, begun as a scene begins it: Initialize, Check, the log line.
  Missions_manager* Begin() {
    GameObject* host = GameObject::Create("Missions_manager");
    host->SetActive(false);
    auto* m = host->AddComponent<Missions_manager>();
    m->missionRow = {
        "Mission", [](GameObject& go) {
          auto* parts = go.AddComponent<game::MissionRow>();
          parts->name = UiFactory::CreateText("Name", go.transform(), {}, "")->gameObject();
          parts->cost = UiFactory::CreateText("Cost", go.transform(), {}, "")->gameObject();
          parts->passed = UiFactory::CreateText("Passed", go.transform(), {}, "")->gameObject();
          parts->coin = UiFactory::CreateImage("Coin", go.transform(), {})->gameObject();
          parts->passed->SetActive(false);
        }};
    m->missionsList = list->transform();
    host->SetActive(true);
    Step(kFrame);
    return m;
  }
  static bool Passed(int id) {
    return StoredPreferences::GetString(StoredPreferences::MissionKey(id)) ==
           StoredPreferences::kMissionPassed;
  }
  static int Stored() { return StoredPreferences::GetInt(StoredPreferences::kCoins); }
  void RunFor(double seconds) { Steps(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  platform::Transform* canvas = nullptr;
  platform::Text* balance = nullptr;
  GameObject* list = nullptr;
  GameObject* popup = nullptr;
};

TEST_F(MissionsTest, PlayCountTenPassesMissionsZeroAndThreeWithAPopupEachInTurn) {
  MassiveShared::playCount = 10;
  Missions_manager* m = Begin();

  EXPECT_EQ(Coin_manager::coins, 170);
  EXPECT_EQ(Stored(), 170);
  EXPECT_EQ(balance->text, "170");
  for (int id = 0; id < 10; ++id) EXPECT_EQ(Passed(id), id == 0 || id == 3) << "mission " << id;
  EXPECT_TRUE(testing_support::LogContains("Play count: 10"));

  // The rows: passed ones swap their cost and coin for the mark.
  ASSERT_EQ(list->transform()->childCount(), 10u);
  for (int id = 0; id < 10; ++id) {
    GameObject* row = m->Row(id);
    ASSERT_NE(row, nullptr);
    const bool passed = id == 0 || id == 3;
    EXPECT_EQ(Shown(row, "Passed"), passed) << id;
    EXPECT_EQ(Shown(row, "Cost"), !passed) << id;
    EXPECT_EQ(Shown(row, "Coin"), !passed) << id;
  }
  EXPECT_EQ(TextOf(m->Row(0), "Name"), "DRAW A FIRST CAR");
  EXPECT_EQ(TextOf(m->Row(9), "Cost"), "1000");

  // One popup after the other, each for its own few seconds, in real time.
  ASSERT_TRUE(popup->activeSelf());
  EXPECT_EQ(TextOf(popup, "text"), "DRAW A FIRST CAR");
  EXPECT_EQ(TextOf(popup, "Coins"), "50");
  RunFor(NotificationManager::kShowSeconds - 0.1);
  EXPECT_EQ(TextOf(popup, "text"), "DRAW A FIRST CAR");
  RunFor(0.2);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(TextOf(popup, "text"), "PLAY 10 TIMES");
  EXPECT_EQ(TextOf(popup, "Coins"), "100");
  RunFor(NotificationManager::kShowSeconds);
  EXPECT_FALSE(popup->activeSelf());

  // Checked again with nothing new reached: nothing more is paid.
  m->Check();
  EXPECT_EQ(Coin_manager::coins, 170);
  EXPECT_FALSE(popup->activeSelf());
}

// Every mission's goal, just short of it and reached, with the others passed
// already so only that one can pay.
TEST_F(MissionsTest, EachMissionPaysItsRewardExactlyAtItsGoal) {
  enum Goal { kPlays, kWheels, kLevel };
  struct Row {
    const char* text;
    Goal goal;
    int atLeast;
    int reward;
  };
  const Row rows[10] = {
      {"DRAW A FIRST CAR", kPlays, 1, 50}, {"FIRST WHEELS", kWheels, 1, 50},
      {"PASS 3 LEVELS", kLevel, 4, 100},   {"PLAY 10 TIMES", kPlays, 10, 100},
      {"PASS 10 LEVELS", kLevel, 10, 250}, {"GET 10 WHEELS", kWheels, 10, 250},
      {"PLAY 25 TIMES", kPlays, 25, 300},  {"PASS 30 LEVELS", kLevel, 31, 500},
      {"PASS 50 LEVELS", kLevel, 50, 800}, {"PASS 100 LEVELS", kLevel, 100, 1000}};
  Missions_manager* m = Begin();
  for (int id = 0; id < 10; ++id) {
    const Row& r = rows[id];
    for (int k = 0; k < 10; ++k) {
      const std::string key = StoredPreferences::MissionKey(k);
      if (k == id)
        StoredPreferences::DeleteKey(key);
      else
        StoredPreferences::SetString(key, StoredPreferences::kMissionPassed);
    }
    for (int value : {r.atLeast - 1, r.atLeast}) {
      MassiveShared::playCount = r.goal == kPlays ? value : 0;
      game::ShopShared::wheelsCount = r.goal == kWheels ? value : 0;
      game::LevelNumShared::level = r.goal == kLevel ? value : 1;
      const int before = Coin_manager::coins;
      m->Check();
      const bool reached = value >= r.atLeast;
      EXPECT_EQ(Coin_manager::coins - before, reached ? r.reward : 0) << r.text << " at " << value;
      EXPECT_EQ(Passed(id), reached) << r.text << " at " << value;
    }
    EXPECT_EQ(TextOf(popup, "text"), r.text);
    EXPECT_EQ(TextOf(popup, "Coins"), std::to_string(r.reward));
    RunFor(NotificationManager::kShowSeconds + 0.1);
  }
  EXPECT_EQ(Stored(), Coin_manager::coins);
}

// The level missions also count the levels the store holds a finish of: a
// player who has gone back to an early level (the picker makes it the
// current one), or whose stored level lies past the levels there are, has
// still passed the rest. Levels passed count as the level after them
// reached, as the current level does: 49 passed reach level 50, the goal of
// "PASS 50 LEVELS", and 99 the last level, the goal of "PASS 100 LEVELS".
TEST_F(MissionsTest, TheLevelMissionsPassWithTheLevelsTheStoreHoldsPassed) {
  Missions_manager* m = Begin();
  struct Case {
    int passed;
    bool fifty, hundred;
  };
  int finished = 0;
  for (const Case& c : {Case{48, false, false}, Case{49, true, false}, Case{50, true, false},
                        Case{98, true, false}, Case{99, true, true}, Case{100, true, true}}) {
    for (; finished < c.passed; ++finished)
      StoredPreferences::SetInt(StoredPreferences::LevelStarsKey(finished), finished % 4);
    // Back on level 2, picked again.
    game::LevelNumShared::level = 2;
    m->Check();
    EXPECT_EQ(Passed(8), c.fifty) << c.passed << " levels passed";
    EXPECT_EQ(Passed(9), c.hundred) << c.passed << " levels passed";
    EXPECT_TRUE(Passed(7)) << "and PASS 30 LEVELS with them";
  }
}

TEST_F(MissionsTest, AnIdOutsideTheTableOrAPassedMissionOnlyRefreshesTheBalance) {
  Begin();
  StoredPreferences::SetString(StoredPreferences::MissionKey(4), StoredPreferences::kMissionPassed);
  for (int id : {10, -1, 4}) {
    Coin_manager::coins = 77 + id;  // changed without a refresh
    Missions_manager::PassMission(id);
    EXPECT_EQ(balance->text, std::to_string(77 + id)) << id;
    EXPECT_EQ(Stored(), 77 + id) << id;
  }
  EXPECT_FALSE(StoredPreferences::HasKey("mission10"));
  EXPECT_FALSE(StoredPreferences::HasKey("mission-1"));
  EXPECT_FALSE(popup->activeSelf());
}

// Only the pass mark counts: a key holding anything else (another text, a
// number) was never written by a payment, so it goes and the mission pays
// once its goal is reached; short of it, the mission waits unpaid.
TEST_F(MissionsTest, AMissionKeyWithoutThePassMarkIsRepairedAndTheMissionStillPays) {
  MassiveShared::playCount = 1;
  StoredPreferences::SetString(StoredPreferences::MissionKey(0), "garbage");
  StoredPreferences::SetInt(StoredPreferences::MissionKey(3), 1);
  Missions_manager* m = Begin();
  EXPECT_EQ(Coin_manager::coins, 70) << "mission 0 paid its 50";
  EXPECT_TRUE(Passed(0));
  EXPECT_FALSE(StoredPreferences::HasKey(StoredPreferences::MissionKey(3)));
  EXPECT_FALSE(Missions_manager::passedMission(3));
  EXPECT_FALSE(Shown(m->Row(3), "Passed"));
  EXPECT_TRUE(testing_support::LogContains("\"mission3\" holds no pass mark"));
}

TEST_F(MissionsTest, WithoutAPopupAMissionStillPaysAndSaysSo) {
  GameObject::Find("Canvas/Notifications")->SetActive(false);
  NotificationManager::ResetShared();
  Missions_manager::PassMission(1);
  EXPECT_EQ(Coin_manager::coins, 70);
  EXPECT_TRUE(Passed(1));
  EXPECT_TRUE(testing_support::LogContains("no popup for 'FIRST WHEELS'"));
}

TEST_F(MissionsTest, AnotherInitializeBuildsTheListAgainAndAddPlayCountIsStored) {
  Missions_manager* m = Begin();
  m->Initialize();
  m->Check();
  Step(kFrame);
  EXPECT_EQ(list->transform()->childCount(), 10u) << "one row per mission";
  EXPECT_EQ(m->missions.size(), 10u);
  EXPECT_EQ(m->missions.at(7), "PASS 30 LEVELS");

  MassiveShared::playCount = 4;
  Missions_manager::AddPlayCount();
  EXPECT_EQ(MassiveShared::playCount, 5);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kPlayCount), 5);
}

}  // namespace
