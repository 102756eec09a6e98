/*
 * Turns an Escape press into the scene's back action, or into quitting when none is set, unless
 * the keyboard is taken.
 */
#include "shell/back_key.h"

#include "platform/input/input.h"
#include "platform/services/application.h"
#include "platform/ui/event_system.h"

namespace game {

bool BackKey::KeysAreTheGames() {
  const platform::EventSystem* events = platform::EventSystem::current();
  // Without an event system nothing can hold the keyboard.
  return !events || !events->keyboardTaken();
}

void BackKey::Update() {
  if (!platform::Input::GetKeyDown("escape") || !KeysAreTheGames()) return;
  if (back) {
    back();
  } else {
    platform::Application::Quit();
  }
}

}  // namespace game
