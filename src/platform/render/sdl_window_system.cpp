#include "platform/internal/render/sdl_window_system.h"

#include <SDL.h>

#include "platform/internal/render/sdl_render_device.h"
#include "platform/render/render_system.h"
#include "platform/render/window_placement.h"
#include "platform/services/application.h"

namespace platform {
void SdlWindowSystem::Poll() {
  RenderSystem* rs = RenderSystem::Current();
  // With no device, or one of another kind, the cast gives null and Poll does nothing.
  auto* device = rs ? dynamic_cast<SdlRenderDevice*>(rs->device()) : nullptr;
  if (!device) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, *device);
}

void SdlWindowSystem::Handle(const SDL_Event& e, SdlRenderDevice& device) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(device.window(), &ww, &wh);
  device.OutputSize(dw, dh);

  // Input events go to the input layer; F11 is the window's own.
  if (auto in = input_.Translate(e, ww, wh, dw, dh)) {
    if (in->type == InputEvent::Type::KeyDown && in->key == "F11") ToggleFullscreen(device);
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
      if (Windowed(device)) WindowMemory::Resized(ww, wh);
      break;
    case SDL_WINDOWEVENT_MOVED:
      if (Windowed(device)) WindowMemory::Moved(e.window.data1, e.window.data2);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Application::ReportFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Application::ReportFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      Application::ReportPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      Application::ReportPause(false);
      break;
    default:
      break;
  }
}

void SdlWindowSystem::ToggleFullscreen(SdlRenderDevice& device) {
  const bool on = !(SDL_GetWindowFlags(device.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (SDL_SetWindowFullscreen(device.window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  Screen::SetFullScreen(on);
  WindowMemory::SetFullscreen(on);
  // The desktop answers a change of fullscreen late: the screen-sized window
  // may be reported after fullscreen has ended. Those reports are let pass,
  // and the window is put back where the player had it.
  settleUntil_ = SDL_GetTicks64() + kSettleMs;
  if (on) return;
  const WindowPlacement& p = WindowMemory::Current();
  SDL_SetWindowSize(device.window(), p.width, p.height);
  if (p.positioned) SDL_SetWindowPosition(device.window(), p.x, p.y);
}

bool SdlWindowSystem::Windowed(SdlRenderDevice& device) const {
  if (SDL_GetTicks64() < settleUntil_) return false;
  // Covering the screen, or minimised to nothing, the window says nothing of
  // the place the player gave it.
  constexpr Uint32 kNotWindowed =
      SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED;
  return !WindowMemory::Current().fullscreen &&
         !(SDL_GetWindowFlags(device.window()) & kNotWindowed);
}

}  // namespace platform
