#include "platform/internal/input/sdl_input_translator.h"

#include <SDL_keyboard.h>
#include <SDL_touch.h>

#include "platform/input/input.h"

namespace platform {
namespace {

// SDL counts from the top left in window units; the game from the bottom
// left in drawable pixels.
Vector2 FromWindow(int x, int y, int windowW, int windowH, int drawableW, int drawableH) {
  // With an 800x600 window and a 1600x1200 drawable, a click at (100, 50) becomes (200, 1100). A
  // window size of zero falls back to scale 1 instead of dividing by zero.
  const float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
  const float sy = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(drawableH) - static_cast<float>(y) * sy};
}

// SDL gives touches as fractions of the window, so no window size is needed: y = 0.25 on 1200
// pixels becomes 900.
Vector2 FromTouch(float x, float y, int drawableW, int drawableH) {
  return {x * static_cast<float>(drawableW), (1.0f - y) * static_cast<float>(drawableH)};
}

}  // namespace

std::optional<InputEvent> SdlInputTranslator::Translate(const SDL_Event& e, int windowW,
                                                        int windowH, int drawableW, int drawableH) {
  using T = InputEvent::Type;
  std::optional<InputEvent> out;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_)
        break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouseHeld_ = down;
      out = InputEvent{down ? T::PointerDown : T::PointerUp,
                       FromWindow(e.button.x, e.button.y, windowW, windowH, drawableW, drawableH)};
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      out = InputEvent{T::PointerMove,
                       FromWindow(e.motion.x, e.motion.y, windowW, windowH, drawableW, drawableH)};
      break;
    case SDL_FINGERDOWN:
      if (finger_ || mouseHeld_) break;
      finger_ = e.tfinger.fingerId;
      out = InputEvent{T::PointerDown, FromTouch(e.tfinger.x, e.tfinger.y, drawableW, drawableH)};
      break;
    case SDL_FINGERMOTION:
      if (!finger_ || *finger_ != e.tfinger.fingerId) break;
      out = InputEvent{T::PointerMove, FromTouch(e.tfinger.x, e.tfinger.y, drawableW, drawableH)};
      break;
    case SDL_FINGERUP:
      if (!finger_ || *finger_ != e.tfinger.fingerId) break;
      finger_.reset();
      out = InputEvent{T::PointerUp, FromTouch(e.tfinger.x, e.tfinger.y, drawableW, drawableH)};
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float steps = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      if (steps == 0.0f) break;
      out = InputEvent{T::Scroll, {}};
      out->scroll = steps;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const char* name = SDL_GetKeyName(e.key.keysym.sym);
      if (!name || !*name) name = SDL_GetScancodeName(e.key.keysym.scancode);
      if (!name || !*name) break;  // a key SDL cannot name cannot be asked for either
      out = InputEvent{e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, {}, name};
      break;
    }
    case SDL_WINDOWEVENT:
      // Out of the window the mouse reports nothing; its last place must
      // not read as a pointer resting at the window's edge.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE && !finger_)
        out = InputEvent{T::PointerLeave, {}};
      break;
    case SDL_TEXTINPUT:
      out = InputEvent{T::Text, {}};
      out->text = e.text.text;
      break;
    default:
      break;
  }
  if (out) Input::Feed(*out);
  // A finger that lifts leaves nothing pointing at the screen: its last
  // place must not read as a pointer resting there.
  if (out && out->type == T::PointerUp && e.type == SDL_FINGERUP)
    Input::Feed(InputEvent{T::PointerLeave, out->position});
  return out;
}

}  // namespace platform
