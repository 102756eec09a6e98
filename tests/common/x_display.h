#pragma once
// The real game in a real window, for tests that play it as a player does:
// a virtual X display of its own, the game started on it, a player's mouse
// and keys sent through the X server, and the window's pixels read back.
// The layout (where each control stands) comes from a headless run of the
// same scene at the same size, read from its dump.
#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// An RGB picture, rows from the top, as the X server and the PNG files hold them.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  std::array<std::uint8_t, 3> At(int x, int y) const;
};

// A picture file of any kind the image tools read (the game's PNG screenshots).
bool ReadPicture(const std::string& file, Picture& out, std::string& error);
// Writes it as a PPM, for a person to look at after a failed check.
bool WritePicture(const Picture& picture, const std::string& file);

// A point in the window, in pixels from its top left corner.
struct WindowPoint {
  int x = 0;
  int y = 0;
};

// A rectangle in the window, in pixels from its top left corner.
struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  WindowPoint Centre() const { return {x + width / 2, y + height / 2}; }
};

// Pixels of `a` and `b` inside `area` whose colours differ by more than
// `tolerance` in any channel, as a share of the area (0 to 1); 1 when the
// pictures differ in size.
double ShareDiffering(const Picture& a, const Picture& b, WindowRect area, int tolerance);

// Where the controls of a scene stand: the screen rectangles of a dump
// (origin bottom left) turned into window rectangles.
class Layout {
 public:
  Layout(const nlohmann::json& dump, int windowHeight);
  // The rectangle of the object at `path`; a missing path is a test failure
  // and an empty rectangle.
  WindowRect Rect(const std::string& path) const;
  WindowPoint Centre(const std::string& path) const { return Rect(path).Centre(); }

 private:
  const nlohmann::json dump_;
  const int height_;
};

// An Xvfb server on a display number it picks itself (no clash with a
// display in use), stopped when this goes.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay();

  // Starts a screen of width x height; false, with the reason in error,
  // when no X server can be started here.
  bool Start(int width, int height, std::string& error);
  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The game started on a display, with the player's hands on it.
class WindowedGame {
 public:
  explicit WindowedGame(const VirtualDisplay& display) : display_(display) {}
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;
  // Kills a game still running (a test that failed half way).
  ~WindowedGame();

  // Starts the game with `args`, its output into `logFile`, and waits up to
  // `timeout` for its window titled `title`; false, with the reason in
  // error, when it does not come.
  bool Start(const std::vector<std::string>& args, const std::string& logFile,
             const std::string& title, std::chrono::milliseconds timeout, std::string& error);

  // The player's mouse: a click, and a drag with the left button held
  // through `points`, a short pause at each so every frame sees a move.
  bool Click(WindowPoint at);
  bool Drag(const std::vector<WindowPoint>& points);
  // A key by its X name ("F11", "Escape", "space").
  bool Key(const std::string& name);
  // The window's pixels as the player sees them now.
  bool Grab(Picture& out, std::string& error) const;
  // The window's size now, from the X server.
  bool Size(int& width, int& height) const;

  // Asks the window to close, as a window manager's close button does
  // (WM_DELETE_WINDOW), and waits up to `timeout` for the game to end;
  // its exit status, or -1 when it did not end.
  int Close(std::chrono::milliseconds timeout);
  // Whether the game is still running.
  bool Running();

 private:
  // Runs an X tool on this display; its standard output, and whether it exited 0.
  bool Tool(const std::string& command, std::string* output = nullptr) const;
  int WaitExit(std::chrono::milliseconds timeout);

  const VirtualDisplay& display_;
  pid_t pid_ = -1;
  unsigned long window_ = 0;
};

}  // namespace testing_support
