#pragma once
#include "platform/internal/guard.h"
// For the SDL window back-end only (game code never includes this): turns
// SDL's mouse, touch, wheel, key and text events into InputEvents and feeds
// them to Input. The mouse and the first finger both drive the one pointer;
// the mouse events SDL makes up from touches are dropped so a tap is not
// counted twice, and later fingers are ignored while the first is down.
#include <SDL_events.h>

#include <optional>

#include "platform/input/input_event.h"

namespace platform {

class SdlInputTranslator {
 public:
  // windowW/H: the window in SDL's mouse units; drawableW/H: its pixels
  // (larger on high-DPI screens). Returns the event fed, if any.
  std::optional<InputEvent> Translate(const SDL_Event& e, int windowW, int windowH, int drawableW,
                                      int drawableH);

 private:
  std::optional<SDL_FingerID> finger_;  // the finger that is the pointer
  bool mouseHeld_ = false;
};

}  // namespace platform
