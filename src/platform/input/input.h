#pragma once
// What the player is doing with the mouse, the touch screen and the keyboard,
// as of this frame. InputSystem builds the state once a frame, at the start;
// everything here is read-only for game code and stays the same for the
// whole frame (Update, FixedUpdate and routines all see the same presses).
#include <string>
#include <string_view>

#include "platform/input/input_event.h"
#include "platform/math/vector.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Canceled;
};

class Input {
 public:
  // The pointer is the first touch: one touch from the frame of the press to
  // the frame of the release, both included.
  static int touchCount();
  // An index outside 0..touchCount()-1 is logged and gives a touch with
  // fingerId -1 in phase Canceled.
  static Touch GetTouch(int index);

  // Button 0 is the left button (the pointer); the other buttons are never
  // reported, as the pointer events carry only the first one.
  static bool GetMouseButtonDown(int button);  // went down this frame
  static bool GetMouseButton(int button);      // down now
  static bool GetMouseButtonUp(int button);    // went up this frame
  // Screen pixels, origin bottom left, z = 0. Follows the pointer also while
  // no button is held.
  static Vector3 mousePosition();
  // The pointer points at the screen: some pointer event has come, and the
  // mouse has not left the window since. Before that mousePosition() is only
  // where the pointer was last seen (the corner, at first).
  static bool pointerOnScreen();
  // Wheel steps this frame, y positive away from the user.
  static Vector2 mouseScrollDelta();

  // "Horizontal" (Left/Right, A/D) and "Vertical" (Down/Up, S/W) move towards
  // the keys' direction at 3 units a second and fall back to 0 at 3 units a
  // second, jumping through 0 when the direction is reversed. "Mouse X",
  // "Mouse Y" give the pointer's movement in pixels this frame, "Mouse
  // ScrollWheel" the wheel steps. Any other name is logged and reads 0.
  static float GetAxis(std::string_view axis);
  // The same without smoothing: -1, 0 or 1 for the key axes.
  static float GetAxisRaw(std::string_view axis);

  // Keys by name, case and spaces ignored: "Escape" (also "Esc", and the
  // phone's back key), "Left", "LeftArrow", "A", "Space", "Return", "F11"...
  static bool GetKeyDown(std::string_view name);
  static bool GetKey(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool anyKey();      // some key or the pointer is held
  static bool anyKeyDown();  // some key or the pointer went down this frame

  // Text typed this frame, UTF-8. A backspace adds '\b' and Return (or the
  // keypad's Enter) adds '\n', so a text field can be driven from this alone.
  static const std::string& inputString();

  // The system clipboard when a window system is up, else a value kept in
  // the program (headless runs and tests paste from there).
  static std::string clipboard();
  static void SetClipboard(const std::string& text);

  // The window back-end hands over each event it takes from the system, in
  // order; they are applied at the start of the next frame.
  static void Feed(const InputEvent& e);

  // The canonical form of a key name: lower case, without spaces, aliases
  // resolved ("LeftArrow" -> "left", "Esc" -> "escape").
  static std::string NormalizeKeyName(std::string_view name);
};

}  // namespace platform
