#pragma once
// The back-ends a run can have, built behind the engine's own interfaces so
// nothing above the platform sees SDL: a window, the offscreen renderer
// (pictures and screenshots without a screen) or nothing at all (cameras and
// visibility as usual, no pixels).
#include <memory>
#include <string>

namespace platform {

class Engine;
class RenderDevice;

enum class Backend {
  kNull,       // no pixels, no window
  kOffscreen,  // SDL's offscreen driver: frames can be read, nothing is shown
  kWindow,     // a real window with its events
};

struct BackendOptions {
  Backend kind = Backend::kNull;
  int width = 1280;
  int height = 720;
  // "software", "opengl", "opengles2"; empty: SDL's choice (GL where there is
  // one). Offscreen runs default to software, the same pixels every run.
  std::string renderDriver = "software";
  bool vsync = false;
  bool fullscreen = false;
  // A window's top-left corner from the last run (positioned), else centred.
  bool positioned = false;
  int x = 0;
  int y = 0;
};

// Adds the back-end's systems to the engine and sets the screen size to the
// pixels it draws (larger than asked on a high-DPI screen), so a scene built
// before the first frame already sees it. False, with the reason, when the
// back-end cannot start on this machine.
bool InstallBackend(const BackendOptions& options, Engine& engine, std::string& error);

// An offscreen device of its own, for pixel tests and the renderer
// benchmarks; null, with the reason, when SDL refuses.
std::unique_ptr<RenderDevice> OpenOffscreenDevice(int width, int height, const std::string& driver,
                                                  std::string& error);

}  // namespace platform
