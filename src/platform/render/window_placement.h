#pragma once
// Where the desktop window is and how big, kept between runs: the window
// system records it as the player moves and resizes the window, and the app
// writes it out at quit and hands it back at the next start. Fullscreen is
// remembered as a flag beside the windowed place, which going fullscreen
// leaves alone, so leaving fullscreen (now or in a later run) comes back to
// the window the player had.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct WindowPlacement {
  /// Top-left corner in desktop pixels; only meant when `positioned`.
  int x = 0;
  int y = 0;
  /// The windowed size in window pixels.
  int width = 1280;
  int height = 720;
  /// False: let the window open centred.
  bool positioned = false;
  bool fullscreen = false;
};

// A screen's usable area, desktop pixels.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A small text of "key value" lines, for the settings file.
std::string FormatWindowPlacement(const WindowPlacement& p);
// None, with the reason, for a text that is not one: a damaged file gives
// the default window, never a window of no size.
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text, std::string& error);

// Where to open: `p` itself while enough of its top (where the player grabs
// it) lies on one of `screens`, else centred (a screen unplugged since, a
// smaller desktop). A size larger than the largest screen shrinks to it.
WindowPlacement PlaceOnScreens(WindowPlacement p, const std::vector<ScreenArea>& screens);

// What the window system knows of the window now.
class WindowMemory {
 public:
  static const WindowPlacement& Current();
  // The window opened, or the app starts from a remembered placement.
  static void Set(const WindowPlacement& p);
  // The player moved or resized it; ignored while fullscreen, where the
  // window only covers the screen.
  static void Moved(int x, int y);
  static void Resized(int width, int height);
  static void SetFullscreen(bool on);
};

}  // namespace platform
