#include "platform/internal/render/sdl_window_system.h"

#include <SDL.h>

#include "platform/internal/render/sdl_render_device.h"
#include "platform/render/render_system.h"
#include "platform/services/application.h"

namespace platform {
void SdlWindowSystem::Poll() {
  RenderSystem* rs = RenderSystem::Current();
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
  if (SDL_SetWindowFullscreen(device.window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    Screen::SetFullScreen(on);
}

}  // namespace platform
