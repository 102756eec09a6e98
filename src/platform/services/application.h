#pragma once
// The application as the game sees it: quitting, the platform it runs on,
// whether it is in the foreground. The back-end fills in what it knows.
#include <string>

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
