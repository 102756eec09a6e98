#include "platform/services/application.h"

#include "platform/core/engine.h"
#include "platform/core/shared_state.h"

namespace platform {
namespace {

struct State {
  bool headless = true;
  bool focused = true;
  bool paused = false;
  bool fullScreen = false;
  bool quitting = false;
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
};

State& S() {
  static State s;
  return s;
}

const bool kRegistered = SharedState::Register("Application", [] { S() = State{}; });

}  // namespace

void Application::Quit() {
  S().quitting = true;
  if (Engine* e = Engine::Current()) e->RequestQuit();
}
bool Application::isQuitting() {
  return S().quitting;
}
RuntimePlatform Application::platform() {
  return RuntimePlatform::LinuxPlayer;
}
bool Application::isHeadless() {
  return S().headless;
}
void Application::SetHeadless(bool headless) {
  S().headless = headless;
}
bool Application::isFocused() {
  return S().focused;
}
void Application::SetFocused(bool focused) {
  S().focused = focused;
}
bool Application::isPaused() {
  return S().paused;
}
void Application::ReportFocus(bool focused) {
  S().focused = focused;
  if (Engine* e = Engine::Current()) e->SendApplicationFocus(focused);
}
void Application::ReportPause(bool paused) {
  if (S().paused == paused) return;
  S().paused = paused;
  if (Engine* e = Engine::Current()) e->SendApplicationPause(paused);
}
std::string Application::version() {
  return "0.1";
}

int Screen::width() {
  return S().width;
}
int Screen::height() {
  return S().height;
}
float Screen::dpi() {
  return S().dpi;
}
bool Screen::fullScreen() {
  return S().fullScreen;
}
void Screen::SetFullScreen(bool on) {
  S().fullScreen = on;
}
void Screen::SetSize(int width, int height) {
  if (width > 0 && height > 0) {
    S().width = width;
    S().height = height;
  }
}
void Screen::SetDpi(float dpi) {
  if (dpi > 0.0f) S().dpi = dpi;
}

}  // namespace platform
