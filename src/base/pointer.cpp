/*
 * Merges the first touch and the left mouse button into one pointer by polling the input. Each
 * press state first asks the event system whether the interface claimed the press, then tests the
 * touch before the mouse.
 */
#include "base/pointer.h"

#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace game {

using platform::Input;
using platform::TouchPhase;

bool Pointer::Claimed() {
  const platform::EventSystem* events = platform::EventSystem::current();
  // Without a current event system, no press counts as claimed.
  return events && events->PressClaimed();
}

bool Pointer::Pressed() {
  if (Claimed()) return false;
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) return true;
  return Input::GetMouseButtonDown(0);
}

bool Pointer::Held() {
  if (Claimed()) return false;
  // A finger held still is not in the Moved phase, so the mouse button then decides.
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved) return true;
  return Input::GetMouseButton(0);
}

bool Pointer::Released() {
  if (Claimed()) return false;
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended) return true;
  return Input::GetMouseButtonUp(0);
}

bool Pointer::Resting() {
  return Input::pointerOnScreen() && Input::touchCount() == 0 && !Input::GetMouseButton(0);
}

platform::Vector3 Pointer::Screen() {
  return Input::touchCount() > 0 ? platform::Vector3(Input::GetTouch(0).position)
                                 : Input::mousePosition();
}

}  // namespace game
