#include "backend.h"

#include <memory>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_render_device.h"
#include "platform/render/sdl_window_system.h"
#include "platform/services/application.h"
#include "script_hooks.h"

namespace app {
namespace {

void SetRenderHooks() {
  ScriptHooks& hooks = ScriptHooks::Get();
  hooks.screenshot = [](const std::string& file, std::string& error) {
    platform::RenderSystem* rs = platform::RenderSystem::Current();
    if (!rs) {
      error = "no renderer";
      return false;
    }
    return rs->SaveScreenshot(file, error);
  };
  hooks.worldToScreen = [](platform::Vector2 world,
                           std::string& error) -> std::optional<platform::Vector2> {
    platform::Camera* cam = platform::Camera::main();
    if (!cam) {
      error = "no camera";
      return std::nullopt;
    }
    return platform::Vector2(cam->WorldToScreenPoint(world));
  };
}

}  // namespace

bool InstallBackend(const Options& options, platform::Engine& engine, std::string& error) {
  SetRenderHooks();
  platform::Screen::SetSize(options.windowWidth, options.windowHeight);
  if (options.headless && !options.render) {
    // The null back-end: cameras and visibility as usual, no pixels.
    engine.AddSystem(std::make_unique<platform::RenderSystem>());
    return true;
  }
  platform::SdlDeviceOptions d;
  d.width = options.windowWidth;
  d.height = options.windowHeight;
  if (options.headless) {
    d.offscreen = true;
    d.renderDriver = "software";
  } else {
    d.offscreen = false;
    d.renderDriver.clear();  // SDL's choice, GL where there is one
    d.vsync = true;
    d.fullscreen = options.fullscreen;
  }
  std::unique_ptr<platform::SdlRenderDevice> device = platform::SdlRenderDevice::Open(d, error);
  if (!device) return false;
  // The scene is built before the first frame; it must see the drawable size already.
  int w = 0, h = 0;
  device->OutputSize(w, h);
  platform::Screen::SetSize(w, h);
  if (!options.headless) {
    platform::Screen::SetFullScreen(options.fullscreen);
    engine.AddSystem(std::make_unique<platform::SdlWindowSystem>());
  }
  engine.AddSystem(std::make_unique<platform::RenderSystem>(std::move(device)));
  return true;
}

}  // namespace app
