#include "levels/level_num.h"

#include "base/stored_preferences.h"
#include "levels/level_label.h"
#include "platform/core/shared_state.h"

namespace game {

int Level_num::level = 1;

namespace {
const bool kRegistered = platform::SharedState::Register("Level_num", &Level_num::ResetShared);
}  // namespace

void Level_num::ResetShared() {
  level = 1;
}

void Level_num::Awake() {
  level = StoredPreferences::GetInt(StoredPreferences::kLevelN) + 1;
}

void Level_num::Start() {
  ShowLevelLabel(*this, level, i, rating, StoredPreferences::kRate);
}

}  // namespace game
