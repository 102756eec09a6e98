#include "levels/over_manager.h"

#include "base/sound_effects.h"
#include "platform/core/scene.h"
#include "platform/time/time.h"
#include "shell/scene_change.h"

namespace game {

namespace {
// Slower than this the game is stopped, and the loading indicator shows.
constexpr float kStoppedBelow = 0.01f;
}  // namespace

void over_manager::Start() {
  if (audioS) audioS->Stop();
}

void over_manager::Reload() {
  SoundEffects::stop = false;
  SceneChange::Begin(*this, SceneChange::kDelay, [this] { LoadLev(); });
}

void over_manager::LoadLev() {
  if (loading && platform::Time::timeScale() < kStoppedBelow) loading->SetActive(true);
  platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().buildIndex());
}

}  // namespace game
