/*
 * Loading waits behind the fade: Load passes LoadLev on as a callback, and the scene is requested
 * only when that runs.
 */
#include "levels/load_l.h"

#include "base/game_clock.h"
#include "platform/core/scene.h"
#include "platform/services/application.h"
#include "shell/scene_change.h"

namespace game {

void Load_l::Load() {
  SceneChange::Begin(*this, SceneChange::kDelay, [this] { LoadLev(); });
}

void Load_l::LoadLev() {
  if (loading_) return;
  // Set before the request, so repeated callbacks return above.
  loading_ = true;
  if (GameClock::Stopped() && level) level->SetActive(true);
  platform::SceneManager::LoadScene(lev);
}

void Load_l::Exit() {
  platform::Application::Quit();
}

}  // namespace game
