/*
 * Reads the stored map number in Awake and shows it in Start, so the label has whatever `level`
 * holds once the scene's objects have woken.
 */
#include "levels/level_for_old.h"

#include "base/stored_preferences.h"
#include "levels/level_label.h"
#include "platform/core/shared_state.h"

namespace game {

int LevelForOld::level = 1;

namespace {
const bool kRegistered = platform::SharedState::Register("LevelForOld", &LevelForOld::ResetShared);
}  // namespace

void LevelForOld::ResetShared() {
  level = 1;
}

void LevelForOld::Awake() {
  level = StoredPreferences::LevOld();
}

void LevelForOld::Start() {
  ShowLevelLabel(*this, level, i, rating, StoredPreferences::kRat);
}

}  // namespace game
