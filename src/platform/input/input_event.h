#pragma once
// Raw input as the back-ends and the scripted source report it. The input
// layer turns these into touches, buttons, keys and axes once a frame.
#include <string>

#include "platform/math/vector.h"

namespace platform {

struct InputEvent {
  enum class Type {
    PointerDown,  // the first touch and the left mouse button, at position
    PointerMove,
    PointerUp,
    PointerLeave,  // the mouse left the window: nothing points at the screen
    KeyDown,       // key: a key name as SDL spells it ("Escape", "Left", "A", "F11")
    KeyUp,
    Scroll,  // scroll: wheel steps, positive away from the user
    Text,    // text: UTF-8 typed into the focused field
    // The application as a whole, for the scripted source (the window's own
    // events go straight to Application): on says it got focus, or went to
    // the background.
    AppFocus,
    AppPause,
  };
  Type type = Type::PointerMove;
  Vector2 position;  // screen pixels, origin at the bottom left
  std::string key;
  std::string text;
  float scroll = 0.0f;
  bool on = false;

  InputEvent() = default;
  InputEvent(Type t, Vector2 p, std::string k = {}) : type(t), position(p), key(std::move(k)) {}
};

}  // namespace platform
