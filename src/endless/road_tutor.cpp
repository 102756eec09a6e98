#include "endless/road_tutor.h"

#include "base/run_end.h"
#include "base/stored_preferences.h"
#include "platform/core/scene_check.h"
#include "workshop/massive.h"

namespace game {

namespace {
void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void RoadTutor::Start() {
  Show(hint, false);
  // The launch stores the flag, so the scene's first look decides: a run
  // after the first one, or a reload of it, shows nothing.
  if (StoredPreferences::HasKey(StoredPreferences::kEndlessTutorial)) SetEnabled(false);
  KRAYLO_REQUIRE(mas, "RoadTutor: no Massive to watch the run of");
}

void RoadTutor::Update() {
  if (!mas) return;
  if (!MassiveShared::play) {
    // Back to building: the hint waits for the next launch.
    running_ = false;
    Show(hint, false);
    return;
  }
  if (!running_) {
    running_ = true;
    strokesAtLaunch_ = mas->trail.size();
  }
  const bool over = GameOverShared::g && GameOverShared::g->isGameOver;
  if (over || mas->trail.size() > strokesAtLaunch_) {
    // Told, or too late to tell: the hint is done for this scene.
    Show(hint, false);
    SetEnabled(false);
    return;
  }
  Show(hint, true);
}

}  // namespace game
