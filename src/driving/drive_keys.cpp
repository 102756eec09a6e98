/*
 * Polls the keys each frame and passes them to the scene's controls as pedal or button presses.
 * Hold keeps one flag per pedal, so that a Down it sent is later matched by an Up. New presses, of
 * pedals and buttons alike, must first get past Reachable.
 */
#include "driving/drive_keys.h"

#include "platform/input/input.h"
#include "shell/back_key.h"
#include "shell/top_window.h"

namespace game {

using platform::Input;

bool DriveKeys::Reachable(const platform::GameObject* control) const {
  if (!control || !control->activeInHierarchy()) return false;
  if (const auto* button = control->GetComponent<platform::Button>())
    if (!button->IsInteractable()) return false;
  return TopWindow::Topmost(pauseMenu.get()) == nullptr;
}

void DriveKeys::Press(platform::Button* button) const {
  if (button && Reachable(button->gameObject())) button->Press();
}

void DriveKeys::Hold(ClickScript* pedal, bool& held, const char* key, const char* other) {
  const bool down = Input::GetKey(key) || Input::GetKey(other);
  // Let go, or put away with the run, a held pedal is released: the wheels
  // must not keep driving with no key on them.
  if (held && (!down || !pedal || !pedal->gameObject()->activeInHierarchy())) {
    held = false;
    if (pedal) pedal->Up();
    return;
  }
  if (held || !pedal || !BackKey::KeysAreTheGames()) return;
  // Only a fresh key press starts a hold: a key already down when the pedal comes into reach must
  // be pressed again.
  if ((Input::GetKeyDown(key) || Input::GetKeyDown(other)) && Reachable(pedal->gameObject())) {
    held = true;
    pedal->Down();
  }
}

void DriveKeys::Update() {
  // The pedals come before the return below, so a release is still noticed while the keys are not
  // the game's.
  Hold(gas.get(), gasHeld_, "right", "d");
  Hold(brake.get(), brakeHeld_, "left", "a");
  if (!BackKey::KeysAreTheGames()) return;
  if (Input::GetKeyDown("space")) Press(launch.get());
  if (Input::GetKeyDown("z")) Press(undo.get());
  if (Input::GetKeyDown("r")) Press(restart.get());
  if (Input::GetKeyDown("p")) {
    if (pauseMenu && pauseMenu->activeInHierarchy()) {
      Press(resume.get());
    } else {
      Press(pause.get());
    }
  }
}

// Update stops with the component, so held pedals are let go here.
void DriveKeys::OnDisable() {
  if (gasHeld_ && gas) gas->Up();
  if (brakeHeld_ && brake) brake->Up();
  gasHeld_ = brakeHeld_ = false;
}

}  // namespace game
