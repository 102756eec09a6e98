#pragma once
// The application as the game sees it: quitting, the platform it runs on,
// whether it is in the foreground. The back-end fills in what it knows.
#include <string>
#include <string_view>

namespace platform {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class Application {
 public:
  static void Quit();
  static bool isQuitting();
  static RuntimePlatform platform();
  static bool isHeadless();
  static void SetHeadless(bool headless);
  static bool isFocused();
  static void SetFocused(bool focused);
  // In the background (minimised, or another app in front on a phone).
  static bool isPaused();
  // The platform reports focus and the background here (the window's
  // events, the scripted input): the state changes and the behaviours hear
  // of it. Focus is reported each time; the background only when it changes.
  static void ReportFocus(bool focused);
  static void ReportPause(bool paused);
  // The application's version string, shown in menus and stored with saves.
  static std::string version();

  // Hands an http or https address to the system's opener, which gives it
  // to the browser or the store; any other scheme is refused with a log
  // line. The opener is started directly with the address as its one
  // argument, never through a shell, and the game does not wait for it.
  // False when refused or when the opener could not be started.
  static bool OpenURL(std::string_view url);
  // The program OpenURL starts (looked up on PATH). Empty, the default, is
  // the desktop's xdg-open in a window and nothing at all in a headless
  // run, which only logs the address, so scripted play never opens a browser.
  static void SetUrlOpener(std::string program);
};

class Screen {
 public:
  // Pixels of the drawing surface (the window's drawable size).
  static int width();
  static int height();
  static float dpi();
  static bool fullScreen();
  static void SetFullScreen(bool on);
  // Back-ends report the surface here when it is made or resized.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace platform
