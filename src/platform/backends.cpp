/*
 * Translates the chosen back-end into SDL device options and engine systems. The device is opened
 * before any system is added, so a failure leaves the engine's systems as they were.
 */
#include "platform/backends.h"

#include "platform/core/engine.h"
#include "platform/internal/render/sdl_render_device.h"
#include "platform/internal/render/sdl_window_system.h"
#include "platform/render/render_system.h"
#include "platform/services/application.h"

namespace platform {

bool InstallBackend(const BackendOptions& options, Engine& engine, std::string& error) {
  // Stands as the final size for the null back-end; the others replace it with the device's real
  // output size below.
  Screen::SetSize(options.width, options.height);
  if (options.kind == Backend::kNull) {
    engine.AddSystem(std::make_unique<RenderSystem>());
    return true;
  }
  const bool window = options.kind == Backend::kWindow;
  SdlDeviceOptions d;
  d.offscreen = !window;
  d.width = options.width;
  d.height = options.height;
  d.renderDriver = options.renderDriver;
  // Window-only wishes are masked, so an offscreen run ignores them even when they are set.
  d.vsync = window && options.vsync;
  d.fullscreen = window && options.fullscreen;
  d.positioned = window && options.positioned;
  d.x = options.x;
  d.y = options.y;
  std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::Open(d, error);
  if (!device) return false;
  int w = 0, h = 0;
  device->OutputSize(w, h);
  Screen::SetSize(w, h);
  if (window) {
    Screen::SetFullScreen(options.fullscreen);
    engine.AddSystem(std::make_unique<SdlWindowSystem>());
  }
  engine.AddSystem(std::make_unique<RenderSystem>(std::move(device)));
  return true;
}

// Touches neither Screen nor an engine; the caller owns the device.
std::unique_ptr<RenderDevice> OpenOffscreenDevice(int width, int height, const std::string& driver,
                                                  std::string& error) {
  SdlDeviceOptions d;
  d.offscreen = true;
  d.width = width;
  d.height = height;
  d.renderDriver = driver;
  return SdlRenderDevice::Open(d, error);
}

}  // namespace platform
