#include "platform/render/sdl_window_system.h"

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_device.h"
#include "platform/services/application.h"

namespace platform {
namespace {

// The one place the window hands input over.
void HandToInput(const InputEvent& e) {
  Input::Feed(e);
}

Vector2 ToScreen(float wx, float wy, int ww, int wh, int dw, int dh) {
  const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
  return {wx * sx, static_cast<float>(dh) - wy * sy};
}

}  // namespace

bool SdlWindowSystem::Translate(const SDL_Event& e, int ww, int wh, int dw, int dh,
                                InputEvent& out) {
  using T = InputEvent::Type;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come as finger events; the pointer is the left button.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      out = InputEvent(
          e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp,
          ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), ww, wh, dw, dh));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      out = InputEvent(T::PointerMove, ToScreen(static_cast<float>(e.motion.x),
                                                static_cast<float>(e.motion.y), ww, wh, dw, dh));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger positions are 0..1 of the window, top down.
      const Vector2 p{e.tfinger.x * static_cast<float>(dw),
                      static_cast<float>(dh) * (1.0f - e.tfinger.y)};
      const T t = e.type == SDL_FINGERDOWN ? T::PointerDown
                  : e.type == SDL_FINGERUP ? T::PointerUp
                                           : T::PointerMove;
      out = InputEvent(t, p);
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return false;
      out = InputEvent(e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp, {},
                       SDL_GetKeyName(e.key.keysym.sym));
      return !out.key.empty();
    case SDL_MOUSEWHEEL: {
      out = InputEvent(T::Scroll, {});
      float dy = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      out.scroll = dy;
      return true;
    }
    case SDL_TEXTINPUT:
      out = InputEvent(T::Text, {});
      out.text = e.text.text;
      return true;
    default:
      return false;
  }
}

void SdlWindowSystem::Poll() {
  RenderSystem* rs = RenderSystem::Current();
  auto* device = rs ? dynamic_cast<SdlRenderDevice*>(rs->device()) : nullptr;
  if (!device) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, *device);
}

void SdlWindowSystem::Handle(const SDL_Event& e, SdlRenderDevice& device) {
  Engine* engine = Engine::Current();
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(device.window(), &ww, &wh);
  device.OutputSize(dw, dh);

  // Only the first finger is the pointer; the others are not tracked.
  if (e.type == SDL_FINGERDOWN) {
    if (firstFinger_ >= 0) return;
    firstFinger_ = static_cast<long long>(e.tfinger.fingerId);
  } else if (e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
    if (static_cast<long long>(e.tfinger.fingerId) != firstFinger_) return;
    if (e.type == SDL_FINGERUP) firstFinger_ = -1;
  }

  InputEvent in;
  if (Translate(e, ww, wh, dw, dh, in)) {
    if (in.type == InputEvent::Type::KeyDown && in.key == "F11") ToggleFullscreen(device);
    HandToInput(in);
    return;
  }
  if (e.type == SDL_QUIT) {
    Application::Quit();
    return;
  }
  if (e.type != SDL_WINDOWEVENT) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Application::Quit();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (dw > 0 && dh > 0) Screen::SetSize(dw, dh);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::SetFocused(true);
      if (engine) engine->SendApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Application::SetFocused(false);
      if (engine) engine->SendApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!minimised_ && engine) engine->SendApplicationPause(true);
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      if (minimised_ && engine) engine->SendApplicationPause(false);
      minimised_ = false;
      break;
    default:
      break;
  }
}

void SdlWindowSystem::ToggleFullscreen(SdlRenderDevice& device) {
  const bool on = !(SDL_GetWindowFlags(device.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (SDL_SetWindowFullscreen(device.window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    Screen::SetFullScreen(on);
}

}  // namespace platform
