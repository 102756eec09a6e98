#include "economy/missions_manager.h"

#include <algorithm>
#include <array>

#include "base/bounds.h"
#include "base/coin_purse.h"
#include "base/label.h"
#include "base/localization.h"
#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "economy/coin_manager.h"
#include "economy/mission_row.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/storage/store_batch.h"
#include "shell/notification_manager.h"

namespace game {

namespace {

using M = Localization::Missions;
using G = Missions_manager::Goal;

constexpr std::array<Missions_manager::Mission, Missions_manager::kMissions> kTable{{
    {M::one, G::kPlayCount, 1, 50},
    {M::two, G::kWheelsBought, 1, 50},
    {M::thee, G::kLevel, 4, 100},
    {M::four, G::kPlayCount, 10, 100},
    {M::five, G::kLevel, 10, 250},
    {M::six, G::kWheelsBought, 10, 250},
    {M::seven, G::kPlayCount, 25, 300},
    {M::eight, G::kLevel, 31, 500},
    {M::nine, G::kLevel, 50, 800},
    {M::ten, G::kLevel, 100, 1000},
}};

bool Known(int id) {
  return id >= 0 && id < Missions_manager::kMissions;
}

void SetShown(const platform::Ref<platform::GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}

// The row's parts, as its builder handed them over.
MissionRow* PartsOf(platform::GameObject* row) {
  MissionRow* parts = row ? row->GetComponent<MissionRow>() : nullptr;
  KRAYLO_EXPECT(!row || parts, "Missions_manager: a mission row without its MissionRow parts");
  return parts;
}

// The levels the store holds a finish of (even one of no stars), by the
// numbers a level file may have.
int LevelsPassed() {
  constexpr int kLevelNumbers = 999;
  int passed = 0;
  for (int n = 0; n < kLevelNumbers; ++n)
    passed += StoredPreferences::HasKey(StoredPreferences::LevelStarsKey(n)) ? 1 : 0;
  return passed;
}

}  // namespace

const Missions_manager::Mission& Missions_manager::Of(int id) {
  return kTable[static_cast<std::size_t>(Known(id) ? id : 0)];
}

void Missions_manager::Start() {
  Initialize();
  Check();
  platform::Debug::Log("Play count: " + std::to_string(MassiveShared::playCount));
}

void Missions_manager::Initialize() {
  missions.clear();
  for (int k = 0; k < kMissions; ++k) missions[k] = Of(k).text;

  // Built again from nothing, so a second call leaves one row per mission.
  for (const auto& row : rows_)
    if (row) platform::Destroy(row.get());
  rows_.clear();
  if (!missionsList || !missionRow.build) {
    platform::Debug::LogWarning("Missions_manager: no list to show the missions in");
    return;
  }
  for (int k = 0; k < static_cast<int>(missions.size()); ++k) {
    platform::GameObject* row = platform::Instantiate(missionRow, missionsList.get());
    cost = Of(k).reward;
    if (MissionRow* parts = PartsOf(row)) {
      SetLabel(parts->name.get(), missions[k]);
      SetLabel(parts->cost.get(), std::to_string(cost));
    }
    rows_.emplace_back(row);
  }
}

int Missions_manager::Progress(int id) {
  switch (Of(id).goal) {
    case Goal::kPlayCount:
      return MassiveShared::playCount;
    case Goal::kWheelsBought:
      return ShopShared::wheelsCount;
    case Goal::kLevel:
      // The current level, or one past the levels passed if that is further:
      // going back to an early level, or a stored level past the levels
      // there are, takes away none of the levels already passed.
      return std::max(LevelNumShared::level, LevelsPassed() + 1);
  }
  return 0;
}

void Missions_manager::Check() {
  // Only "passed" is a passed mission: anything else there was never
  // written by a payment, and goes, so the mission can still pay.
  for (int k = 0; k < kMissions; ++k) {
    const std::string key = StoredPreferences::MissionKey(k);
    if (StoredPreferences::HasKey(key) && !passedMission(k)) {
      platform::Debug::LogWarning("Missions: \"" + key +
                                  "\" holds no pass mark; the mission counts as not passed");
      StoredPreferences::DeleteKey(key);
    }
  }
  for (int k = 0; k < kMissions; ++k)
    if (Progress(k) >= Of(k).atLeast && !passedMission(k)) PassMission(k);
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
    MissionRow* parts = PartsOf(rows_[static_cast<std::size_t>(i)].get());
    if (!parts || !passedMission(i)) continue;
    SetShown(parts->coin, false);
    SetShown(parts->cost, false);
    SetShown(parts->passed, true);
  }
}

bool Missions_manager::passedMission(int id) {
  return StoredPreferences::GetString(StoredPreferences::MissionKey(id)) ==
         StoredPreferences::kMissionPassed;
}

void Missions_manager::PassMission(int id) {
  // A passed mission never pays twice, whoever asks.
  // The pass mark and its coins are kept together: a mission is never
  // marked passed without having paid.
  platform::StoreBatch payment("Missions: the reward of mission " + std::to_string(id));
  if (Known(id) && !passedMission(id)) {
    const Mission& m = Of(id);
    if (NotificationManager::instance)
      NotificationManager::instance->ShowNotification(m.text, std::to_string(m.reward));
    else
      platform::Debug::Log(std::string("Missions: no popup for '") + m.text + "'");
    StoredPreferences::SetString(StoredPreferences::MissionKey(id),
                                 StoredPreferences::kMissionPassed);
    CoinPurse::Pay(m.reward);
    return;
  }
  Coin_manager::CoinUpdate();  // nothing paid: the coin text is refreshed
}

void Missions_manager::AddPlayCount() {
  MassiveShared::playCount = AddSaturated(MassiveShared::playCount, 1);
  StoredPreferences::SetInt(StoredPreferences::kPlayCount, MassiveShared::playCount);
}

platform::GameObject* Missions_manager::Row(int id) const {
  if (id < 0 || id >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[static_cast<std::size_t>(id)].get();
}

}  // namespace game
