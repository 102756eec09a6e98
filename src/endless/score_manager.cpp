/*
 * Keeps the run's score and the best score on screen through static references that Start fills
 * in. ScoreUpdate is static, so code that changes `score` calls it without holding a display.
 */
#include "endless/score_manager.h"

#include <string>

#include "base/label.h"
#include "base/localization.h"
#include "base/stored_preferences.h"
#include "platform/core/shared_state.h"

namespace game {

platform::Ref<platform::GameObject> Score_manager::s;
platform::Ref<platform::Text> Score_manager::BestScore;
int Score_manager::bestScore = 0;

namespace {
const bool kRegistered =
    platform::SharedState::Register("Score_manager display", &Score_manager::ResetShared);
}  // namespace

void Score_manager::ResetShared() {
  s = nullptr;
  BestScore = nullptr;
  bestScore = 0;
}

void Score_manager::Start() {
  s = gameObject();
  // Cleared first, so a scene without a "Best" sibling does not keep an earlier label.
  BestScore = nullptr;
  if (platform::Transform* parent = transform()->parent())
    if (platform::Transform* best = parent->Find("Best"))
      BestScore = best->gameObject()->GetComponent<platform::Text>();
  // Must come before ScoreUpdate: against a best of 0, a lower score could overwrite the stored
  // one.
  bestScore = StoredPreferences::GetInt(StoredPreferences::kBestScore);
  ScoreUpdate();
}

void Score_manager::ScoreUpdate() {
  SetLabel(s.get(), std::to_string(score));
  // An equal score writes nothing: with a best of 7, a 7 leaves the store alone and an 8 replaces
  // it.
  if (score > bestScore) {
    bestScore = score;
    StoredPreferences::SetInt(StoredPreferences::kBestScore, score);
  }
  if (BestScore)
    BestScore->text = std::string(Localization::Game::bestScore) + std::to_string(bestScore);
}

}  // namespace game
