#include "shell/scene_change.h"

#include "base/game_clock.h"
#include "base/names.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/time/routine.h"
#include "shell/screen_fader.h"

namespace game {

namespace {

platform::Routine LoadAfter(float seconds, std::function<void()> load) {
  co_await platform::WaitRealtime(seconds);
  load();
}

}  // namespace

void SceneChange::Begin(platform::Behaviour& owner, float delay, std::function<void()> load) {
  if (auto* fader = platform::FindObjectOfType<ScreenFader>())
    fader->fadeState = ScreenFader::FadeState::In;
  // Waited in real time: (time scale x delay) of game time would be the same
  // at any scale but zero, and a press can find the scale at zero (a road pen
  // stops time while it draws), which loaded at once without the fade.
  owner.StartRoutine(LoadAfter(delay, std::move(load)));
}

void SceneChange::Load(int buildIndex) {
  if (GameClock::Stopped()) ShowLoading();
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
