/*
 * Each test asks the first touch, then falls back to the left mouse button, so either can answer.
 * The position comes from the touch whenever there is one.
 */
#include "stroke/pointer.h"

#include "platform/input/input.h"

namespace game {

using platform::Input;
using platform::TouchPhase;

bool Pointer::Pressed() {
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) return true;
  return Input::GetMouseButtonDown(0);
}

bool Pointer::Held() {
  // A finger resting still is not in the Moved phase, so the mouse test below decides.
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved) return true;
  return Input::GetMouseButton(0);
}

bool Pointer::Released() {
  if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended) return true;
  return Input::GetMouseButtonUp(0);
}

platform::Vector3 Pointer::Screen() {
  return Input::touchCount() > 0 ? platform::Vector3(Input::GetTouch(0).position)
                                 : Input::mousePosition();
}

}  // namespace game
