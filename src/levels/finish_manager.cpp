/*
 * Ends a generated map once. Finish plays the sound, starts the banner's routine and stores the
 * coin balance and map count straight away; the routine waits out the animation before it clears
 * MassiveShared::time and switches this component off. Start publishes the instance through f, so
 * the finish zone can reach it only from then on.
 */
#include "levels/finish_manager.h"

#include "base/shared_values.h"
#include "base/sound_effects.h"
#include "base/stored_preferences.h"
#include "economy/coin_manager.h"
#include "platform/core/shared_state.h"
#include "platform/ui/animation.h"

namespace game {

platform::Ref<Finish_manager> Finish_manager::f;

namespace {
const bool kRegistered =
    platform::SharedState::Register("Finish_manager", &Finish_manager::ResetShared);
// How long the finish animation plays before the game is held.
constexpr float kAnimationTime = 0.4f;
}  // namespace

void Finish_manager::ResetShared() {
  f = nullptr;
}

void Finish_manager::Start() {
  SetEnabled(true);
  if (finish_sprite) finish_sprite->SetActive(false);
  f = this;
}

void Finish_manager::Finish() {
  if (isFinished) return;
  SoundEffects::Play(SoundEffects::kFinish);
  StartRoutine(FinishAnimation());
  StoredPreferences::SetInt(StoredPreferences::kCoins, Coin_manager::coins);
  if (countsMaps)
    StoredPreferences::SetInt(StoredPreferences::kLevOld, StoredPreferences::LevOld() + 1);
  isFinished = true;
}

platform::Routine Finish_manager::FinishAnimation() {
  if (finish_sprite) {
    finish_sprite->SetActive(true);
    if (auto* anim = finish_sprite->GetComponent<platform::Animation>()) anim->Play("Game_over");
  }
  co_await platform::WaitSeconds(kAnimationTime);
  MassiveShared::time = false;
  // Looked at again after the wait, since the banner may have gone in the meantime.
  if (finish_sprite)
    if (auto* a = finish_sprite->GetComponent<platform::Animation>()) a->SetEnabled(false);
  SetEnabled(false);
}

}  // namespace game
