/*
 * Hides its object once a stored flag is set, which the first key press does.
 */
#include "shell/keys_hint.h"

#include "base/stored_preferences.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace game {

void KeysHint::Start() {
  if (StoredPreferences::GetString(StoredPreferences::kKeysHint) == StoredPreferences::kFlagTrue)
    gameObject()->SetActive(false);
}

void KeysHint::Update() {
  if (!platform::Input::anyKeyDown()) return;
  // Start compares with this same value, so both must keep using kFlagTrue.
  StoredPreferences::SetString(StoredPreferences::kKeysHint, StoredPreferences::kFlagTrue);
  gameObject()->SetActive(false);
}

}  // namespace game
