/*
 * Turns the parsed options into back-end settings and installs them, after filling the script
 * hooks that need a renderer or a camera. Those hooks look up the current renderer and camera at
 * each call, so they can be set before either exists, and they report a reason when there is none.
 */
#include "backend.h"

#include <memory>

#include "platform/backends.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "script_hooks.h"
#include "window_settings.h"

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
  platform::BackendOptions b;
  // A headless run keeps these sizes; a windowed one replaces them below with what StartingWindow
  // decides.
  b.width = options.windowWidth;
  b.height = options.windowHeight;
  if (!options.headless) {
    b.kind = platform::Backend::kWindow;
    b.renderDriver.clear();  // SDL's choice, GL where there is one
    b.vsync = true;
    const platform::WindowPlacement w = StartingWindow(options);
    b.width = w.width;
    b.height = w.height;
    b.fullscreen = w.fullscreen;
    b.positioned = w.positioned;
    b.x = w.x;
    b.y = w.y;
  } else if (options.render) {
    // With --headless alone neither branch is taken, so the kind stays at its default.
    b.kind = platform::Backend::kOffscreen;
    b.renderDriver = "software";
  }
  return platform::InstallBackend(b, engine, error);
}

}  // namespace app
