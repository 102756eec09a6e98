#include "scenes/play_keys.h"

#include "driving/drive_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "shell/back_key.h"
#include "shell/top_window.h"

namespace game {

using namespace platform;

void PlayKeys(const PlayScene& scene) {
  const PlayControls& c = scene.controls;
  GameObject* keys = GameObject::Create("Keys");
  auto* drive = keys->AddComponent<DriveKeys>();
  drive->gas = c.gas;
  drive->brake = c.brake;
  drive->launch = scene.launch;
  drive->undo = c.undo;
  drive->restart = c.restart;
  drive->pause = c.pause;
  drive->resume = c.resume;
  drive->pauseMenu = scene.pause->pause;

  // A window over the scene is closed by its own cross; one without a cross
  // (the end of a run) waits for its answer. With none, back is the pause
  // menu, the way the corner's button and "RESUME" work it.
  Ref<Pause> pause(scene.pause);
  keys->AddComponent<BackKey>()->back = [pause] {
    Pause* p = pause.get();
    if (!p) return;
    if (TopWindow* top = TopWindow::Topmost(p->pause.get())) {
      if (top->close) top->close->Press();
    } else if (p->pause && p->pause->activeInHierarchy()) {
      p->Resume();
    } else {
      p->Paus();
    }
  };
}

}  // namespace game
