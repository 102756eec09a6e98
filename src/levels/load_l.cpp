#include "levels/load_l.h"

#include "platform/core/scene.h"
#include "platform/services/application.h"
#include "platform/time/time.h"
#include "shell/scene_change.h"

namespace game {

namespace {
// Slower than this the game is stopped, and the loading indicator shows.
constexpr float kStoppedBelow = 0.1f;
}  // namespace

void Load_l::Load() {
  SceneChange::Begin(*this, SceneChange::kDelay, [this] { LoadLev(); });
}

void Load_l::LoadLev() {
  if (loading_) return;
  loading_ = true;
  if (platform::Time::timeScale() < kStoppedBelow && level) level->SetActive(true);
  platform::SceneManager::LoadScene(lev);
}

void Load_l::Exit() {
  platform::Application::Quit();
}

}  // namespace game
