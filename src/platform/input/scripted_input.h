#pragma once
// The input source that tests and the headless command line drive. Events
// wait here until the input layer takes them at the start of the next frame;
// whatever no one took in a frame is dropped, so the queue never grows.
#include <vector>

#include "platform/input/input_event.h"

namespace platform {

class ScriptedInput {
 public:
  static void Push(InputEvent e);
  static void PointerDown(Vector2 screen);
  static void PointerMove(Vector2 screen);
  static void PointerUp();
  // A key pressed and let go in one frame; or held from KeyDown to KeyUp.
  static void Key(const std::string& name);
  static void KeyDown(const std::string& name);
  static void KeyUp(const std::string& name);
  static void Scroll(float dy);
  static void Text(const std::string& utf8);
  // The application gets or loses focus, goes to the background or comes
  // back, as a window or a phone reports it.
  static void ApplicationFocus(bool focused);
  static void ApplicationPause(bool paused);

  // Everything queued so far, in order; the queue is empty afterwards.
  static std::vector<InputEvent> Take();
  static void Clear();
  static bool empty();
  // Where the scripted pointer is (the last press or move).
  static Vector2 pointer();
};

}  // namespace platform
