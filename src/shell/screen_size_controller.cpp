#include "shell/screen_size_controller.h"

#include <cstdio>

#include "platform/core/debug.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"

namespace game {

namespace {
// Screens narrower than this (compared in double precision) get the middle size.
constexpr double kWide = 1.8;
constexpr float kWideSize = 38.0f;
// And at most this wide the largest.
constexpr float kSquare = 1.5f;
constexpr float kSquareSize = 45.0f;
}  // namespace

void ScreenSizeController::Awake() {
  const int w = platform::Screen::width();
  const int h = platform::Screen::height();
  if (h <= 0) {
    platform::Debug::LogWarning("ScreenSizeController: the screen has no height, camera size kept");
    return;
  }
  const float r = static_cast<float>(w) / static_cast<float>(h);
  char line[32];
  std::snprintf(line, sizeof line, "%g", static_cast<double>(r));
  platform::Debug::Log(line);
  platform::Camera* cam = platform::Camera::main();
  if (!cam) {
    platform::Debug::LogWarning("ScreenSizeController: no main camera to size");
    return;
  }
  if (static_cast<double>(r) < kWide) cam->orthographicSize = kWideSize;
  if (r <= kSquare) cam->orthographicSize = kSquareSize;
}

}  // namespace game
