/*
 * Restarts the active scene by its own build index, with the reload handed to the fade as a
 * callback.
 */
#include "levels/over_manager.h"

#include "base/game_clock.h"
#include "base/sound_effects.h"
#include "platform/core/scene.h"
#include "shell/scene_change.h"

namespace game {

void over_manager::Start() {
  if (audioS) audioS->Stop();
}

void over_manager::Reload() {
  // Cleared at the press, before the fade begins.
  SoundEffects::stop = false;
  SceneChange::Begin(*this, SceneChange::kDelay, [this] { LoadLev(); });
}

void over_manager::LoadLev() {
  if (loading && GameClock::Stopped()) loading->SetActive(true);
  platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().buildIndex());
}

}  // namespace game
