/*
 * Converts a window placement to text and back, fits one to the screens at hand, and holds the
 * current one for the running program. The text functions and PlaceOnScreens work only on what
 * they are given; the WindowMemory methods alone reach the shared record in State. That record has
 * no lock, so its users must not call in from several threads at once.
 */
#include "platform/render/window_placement.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace platform {

namespace {

// Sizes the command line also takes; anything else is not a window.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
// Coordinates beyond any desktop.
constexpr int kMaxCoordinate = 1 << 20;
// How much of the top strip must lie on a screen for the window to be reachable.
constexpr int kGrip = 48;

// from_chars stops at the first character it cannot use, so the end pointer must be checked too:
// "12px" would otherwise pass as 12. A number too large for int fails through ec.
bool ParseInt(std::string_view s, int& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

WindowPlacement& State() {
  static WindowPlacement p;
  return p;
}

}  // namespace

// Without a position, x and y are left out, and their absence is what makes ParseWindowPlacement
// read the placement back as not positioned.
std::string FormatWindowPlacement(const WindowPlacement& p) {
  std::ostringstream s;
  s << "width " << p.width << "\nheight " << p.height << "\n";
  if (p.positioned) s << "x " << p.x << "\ny " << p.y << "\n";
  s << "fullscreen " << (p.fullscreen ? 1 : 0) << "\n";
  return s.str();
}

// Starts from the default placement, so a missing key keeps its default. The first bad line
// discards the whole result.
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text, std::string& error) {
  WindowPlacement p;
  bool haveX = false, haveY = false;
  std::istringstream in{std::string(text)};
  std::string key, value;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (line.empty()) continue;
    std::istringstream words(line);
    int n = 0;
    // The number is checked before the key is looked at, so an unknown key must carry a whole
    // number as well. Words after the value are not read.
    if (!(words >> key >> value) || !ParseInt(value, n)) {
      error = "line " + std::to_string(lineNo) + ": not a key and a whole number";
      return std::nullopt;
    }
    const bool side = key == "width" || key == "height";
    if (side && (n < kMinSide || n > kMaxSide)) {
      error = key + " " + value + " is not a window size";
      return std::nullopt;
    }
    if ((key == "x" || key == "y") && (n < -kMaxCoordinate || n > kMaxCoordinate)) {
      error = key + " " + value + " lies beyond any desktop";
      return std::nullopt;
    }
    if (key == "width") {
      p.width = n;
    } else if (key == "height") {
      p.height = n;
    } else if (key == "x") {
      p.x = n;
      haveX = true;
    } else if (key == "y") {
      p.y = n;
      haveY = true;
    } else if (key == "fullscreen") {
      p.fullscreen = n != 0;
    }
    // Other keys are a later version's: kept out of the way, not an error.
  }
  // One coordinate alone does not make a position.
  p.positioned = haveX && haveY;
  return p;
}

// The widest and tallest limits may come from different screens: 1920 x 1080 beside 1080 x 1920
// allows 1920 x 1920. With no screens the size stays and the position is dropped.
WindowPlacement PlaceOnScreens(WindowPlacement p, const std::vector<ScreenArea>& screens) {
  int widest = 0, tallest = 0;
  for (const ScreenArea& s : screens) {
    widest = std::max(widest, s.width);
    tallest = std::max(tallest, s.height);
  }
  if (widest > 0) p.width = std::min(p.width, widest);
  if (tallest > 0) p.height = std::min(p.height, tallest);
  if (!p.positioned) return p;
  for (const ScreenArea& s : screens) {
    // The window's top strip, as wide as the window and kGrip high.
    const int left = std::max(p.x, s.x), right = std::min(p.x + p.width, s.x + s.width);
    const int top = std::max(p.y, s.y), bottom = std::min(p.y + kGrip, s.y + s.height);
    // Each screen is judged alone. With a screen at 0, a window 1280 wide at x -1240 shows 40
    // columns, under the 48 needed, so it is centred. Vertically half the strip suffices: y -24
    // leaves 24 rows and passes.
    if (right - left >= kGrip && bottom - top >= kGrip / 2) return p;
  }
  p.positioned = false;
  return p;
}

const WindowPlacement& WindowMemory::Current() {
  return State();
}

void WindowMemory::Set(const WindowPlacement& p) {
  State() = p;
}

void WindowMemory::Moved(int x, int y) {
  if (State().fullscreen) return;
  State().x = x;
  State().y = y;
  State().positioned = true;
}

// Too small a size is ignored and too large a one capped, so what is recorded here stays within
// the range ParseWindowPlacement accepts.
void WindowMemory::Resized(int width, int height) {
  if (State().fullscreen || width < kMinSide || height < kMinSide) return;
  State().width = std::min(width, kMaxSide);
  State().height = std::min(height, kMaxSide);
}

// Raising the flag makes Moved and Resized return early. SdlWindowSystem::ToggleFullscreen clears
// it, then reads the kept size and place to restore the window.
void WindowMemory::SetFullscreen(bool on) {
  State().fullscreen = on;
}

}  // namespace platform
