/*
 * Writes the level label and raises the rating prompt, using the stored counter to raise it only
 * once.
 */
#include "levels/level_label.h"

#include <string>

#include "base/label.h"
#include "base/localization.h"
#include "base/stored_preferences.h"

namespace game {

namespace {
// The first level at which the rating prompt comes up.
constexpr int kRatingFrom = 10;
}  // namespace

void ShowLevelLabel(platform::Behaviour& label, int& level, int& i,
                    const platform::Ref<platform::GameObject>& rating, std::string_view rateKey) {
  i = StoredPreferences::GetInt(rateKey);
  // `level` is a reference, so the caller's value is corrected along with the text.
  if (level <= 0) level = 1;
  SetLabel(label.gameObject(),
           std::string(Localization::Game::levelCounter) + std::to_string(level));
  if (i == 0 && level >= kRatingFrom) {
    if (rating) rating->SetActive(true);
    // Counted even when there is no `rating` object to show.
    i += 1;
    StoredPreferences::SetInt(rateKey, i);
  }
}

}  // namespace game
