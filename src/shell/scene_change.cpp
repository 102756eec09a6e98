#include "shell/scene_change.h"

#include "base/names.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/time/time.h"
#include "shell/screen_fader.h"

namespace game {

void SceneChange::Begin(platform::Behaviour& owner, float delay, std::function<void()> load) {
  if (auto* fader = platform::FindObjectOfType<ScreenFader>())
    fader->fadeState = ScreenFader::FadeState::In;
  // Game time runs at the time scale, so this wait lasts `delay` real seconds.
  owner.Invoke("SceneChange", std::move(load), platform::Time::timeScale() * delay);
}

void SceneChange::Load(int buildIndex, float pausedBelow) {
  if (platform::Time::timeScale() < pausedBelow) ShowLoading();
  platform::SceneManager::LoadScene(buildIndex);
}

bool SceneChange::ShowLoading() {
  // The indicator waits hidden, so a search by path would not see it.
  if (platform::GameObject* canvas = platform::GameObject::Find(Names::kCanvas)) {
    for (platform::Transform* child : canvas->transform()->children()) {
      if (child->gameObject()->name == Names::kLoading) {
        child->gameObject()->SetActive(true);
        return true;
      }
    }
  }
  platform::Debug::LogWarning("SceneChange: no Canvas/Loading to show");
  return false;
}

}  // namespace game
