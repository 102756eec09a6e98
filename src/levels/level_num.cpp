/*
 * Turns the stored level, counted from 0, into a one-based number before Start shows it.
 */
#include "levels/level_num.h"

#include "base/stored_preferences.h"
#include "levels/level_label.h"

namespace game {

void Level_num::Awake() {
  level = StoredPreferences::GetInt(StoredPreferences::kLevelN) + 1;
}

void Level_num::Start() {
  ShowLevelLabel(*this, level, i, rating, StoredPreferences::kRate);
}

}  // namespace game
