#include "levels/game_over.h"

#include "base/game_clock.h"
#include "base/shared_values.h"
#include "base/sound_effects.h"
#include "base/stored_preferences.h"
#include "driving/smooth_camera.h"
#include "economy/coin_manager.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/animation.h"
#include "workshop/massive.h"

namespace game {

namespace {
// How long the game-over animation plays before the game is held.
constexpr float kAnimationTime = 1.5f;

template <class T>
void SwitchOff(platform::GameObject* go) {
  if (!go) return;
  if (auto* b = go->GetComponent<T>()) b->SetEnabled(false);
}
}  // namespace

void Game_over::Start() {
  SetEnabled(true);
  if (gm_sprite) gm_sprite->SetActive(false);
  g = this;
}

void Game_over::Game_ov() {
  isGameOver = true;
  SoundEffects::stop = true;
  SoundEffects::Play(SoundEffects::kGameOver);
  StartRoutine(GameOverAnimation());
  StoredPreferences::SetInt(StoredPreferences::kCoins, Coin_manager::coins);
}

platform::Routine Game_over::GameOverAnimation() {
  if (IdleShared::instance) IdleShared::instance->SetEnabled(false);
  if (platform::Camera* cam = platform::Camera::main()) {
    SwitchOff<Massive>(cam->gameObject());
    SwitchOff<SmoothCamera>(cam->gameObject());
  }
  if (gm_sprite) {
    gm_sprite->SetActive(true);
    if (auto* anim = gm_sprite->GetComponent<platform::Animation>()) anim->Play("Game_over");
  }
  co_await platform::WaitSeconds(kAnimationTime);
  MassiveShared::time = false;
  // The workshop, switched off above, no longer restates the time; the game
  // over holds it still, also through a pause and its resume.
  GameClock::Set(GameClock::Hold::kGameOver, true);
  SwitchOff<platform::Animation>(gm_sprite.get());
  SetEnabled(false);
  SoundEffects::stop = false;
}

}  // namespace game
