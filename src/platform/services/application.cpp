/*
 * Holds the program-wide state behind Application and Screen, and starts an outside program to
 * open web addresses. The window system reports quit, focus, pause and size changes here; they are
 * recorded first, and quit, focus and pause are then passed to the current Engine if there is one.
 * The Screen setters only record values and do not change the window.
 */
#include "platform/services/application.h"

#include <filesystem>
#include <optional>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/quote.h"
#include "platform/core/shared_state.h"
#include "platform/net/web_address.h"
#include "platform/services/child_process.h"

namespace platform {
namespace {

// The defaults serve twice: at start and when the registered reset assigns State{}. A new field
// needs its default here for both.
struct State {
  bool headless = true;
  bool focused = true;
  bool paused = false;
  bool fullScreen = false;
  bool quitting = false;
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  std::string urlOpener;
};

// Built on first use, so code running during static initialisation in another file still finds it
// constructed.
State& S() {
  static State s;
  return s;
}

// Exists for its initialiser, which hands SharedState the function that puts all the fields back
// to their defaults.
const bool kRegistered = SharedState::Register("Application", [] { S() = State{}; });

}  // namespace

// The flag is set before the engine is told, so code run by RequestQuit already sees isQuitting()
// as true.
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
// Records the value without telling the engine; ReportFocus does both.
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
// Repeats are dropped, because the window system reports false for both a restored and a shown
// window. ReportFocus has no such check and passes each report on.
void Application::ReportPause(bool paused) {
  if (S().paused == paused) return;
  S().paused = paused;
  if (Engine* e = Engine::Current()) e->SendApplicationPause(paused);
}
std::string Application::version() {
  return "0.1";
}

bool Application::OpenURL(std::string_view url) {
  std::string problem;
  const std::optional<WebAddress> checked = CheckWebAddress(url, problem);
  if (!checked) {
    Debug::LogWarning("Application::OpenURL: refused " + Quote(url) + ": " + problem);
    return false;
  }
  const std::string& address = checked->url;
  std::string program = S().urlOpener;
  // A program set through SetUrlOpener is used even in a headless run; only without one does such
  // a run just log the address and return true.
  if (program.empty()) {
    if (S().headless) {
      Debug::Log("Application::OpenURL: a headless run opens nothing: " + Quote(address));
      return true;
    }
    program = "xdg-open";
  }
  Debug::Log("Application::OpenURL: " + Quote(address));
  const std::optional<std::filesystem::path> found = ChildProcess::Find(program);
  // Stands when Find yields nothing, since Start is then not called and cannot supply a reason.
  std::string error = "not found";
  if (!found || !ChildProcess::Start(*found, {address}, error)) {
    Debug::LogWarning("Application::OpenURL: cannot start " + Quote(program) + ": " + error);
    return false;
  }
  return true;
}

void Application::SetUrlOpener(std::string program) {
  S().urlOpener = std::move(program);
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
// Both sides are stored together or not at all, so a zero in one cannot leave a mixed size.
void Screen::SetSize(int width, int height) {
  if (width > 0 && height > 0) {
    S().width = width;
    S().height = height;
  }
}
// The comparison is false for NaN too, so that is ignored along with zero and negative values.
void Screen::SetDpi(float dpi) {
  if (dpi > 0.0f) S().dpi = dpi;
}

}  // namespace platform
