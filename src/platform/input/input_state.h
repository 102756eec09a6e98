#pragma once
// The input layer's state, shared by Input (which reads it) and InputSystem
// (which rebuilds it once a frame). Private to this folder.
#include <set>
#include <string>
#include <vector>

#include "platform/input/input.h"

namespace platform::input_detail {

struct InputState {
  // The pointer (first touch and left mouse button).
  Vector2 pointer;
  Vector2 pointerDelta;  // movement this frame, also without a press
  bool pointerHeld = false;
  bool pointerDown = false;  // went down this frame
  bool pointerUp = false;    // went up this frame
  bool touchActive = false;
  bool pointerOnScreen = false;  // a pointer event came, and no leave since
  Touch touch;

  // Keys by canonical name.
  std::set<std::string> keysHeld;
  std::set<std::string> keysDown;
  std::set<std::string> keysUp;

  Vector2 scroll;
  std::string text;
  float horizontal = 0.0f;  // smoothed axes
  float vertical = 0.0f;

  // Events handed over by the window back-end since the last frame, and the
  // ones a frame could not apply without losing a transition (a press and a
  // release in one frame): those go first in the next frame.
  std::vector<InputEvent> fed;
  std::vector<InputEvent> carried;
  bool fedOverflowLogged = false;

  std::string clipboard;  // used while no window system is up
};

InputState& State();

}  // namespace platform::input_detail
