#include "scenes/play_keys.h"

#include "base/localization.h"
#include "driving/drive_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/back_key.h"
#include "shell/keys_hint.h"
#include "shell/top_window.h"

namespace game {

using namespace platform;

namespace {

// The first run's list of keys, beside the zoom and high up, where the
// first levels put neither coins nor ground: it lets presses through and
// goes at the first of them.
void Hint(Transform& canvas) {
  Image* panel = UiFactory::CreateImage(
      "KeysHint", &canvas, {.anchor = {1, 0.5f}, .position = {-330, 165}, .size = {360, 380}},
      Color(1, 1, 1, 0.85f));
  panel->raycastTarget = false;
  Text* title =
      UiFactory::CreateText("Title", panel->transform(), {.position = {0, 150}, .size = {320, 60}},
                            Localization::Workshop::keysTitle, 44);
  Text* list =
      UiFactory::CreateText("List", panel->transform(), {.position = {0, -35}, .size = {330, 300}},
                            Localization::Workshop::keysList, 30);
  for (Text* t : {title, list}) {
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
  }
  panel->gameObject()->AddComponent<KeysHint>();
}

}  // namespace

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
  Hint(*scene.canvas);
}

}  // namespace game
