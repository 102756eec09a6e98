/*
 * Drives the real game in a window on a virtual X display and compares pictures of it.
 * VirtualDisplay starts Xvfb and learns its display name; WindowedGame starts the game with that
 * name in its environment, finds the window by title, and then sends input and grabs the window
 * through command-line tools. Grabs and picture files both pass through ParsePpm into a Picture,
 * which ShareDiffering compares, while Layout turns rectangles from a dump into window
 * coordinates. The display must be started before the game, and the game's Start must succeed
 * before input, grabs or Close, since it sets the window id they use.
 */
#include "common/x_display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

// Last: its macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// A short rest between the player's moves, so the game's frames see each one.
constexpr auto kStep = std::chrono::milliseconds(40);

// Gives the command's standard output and true for exit status 0. Output is handed over even when
// the command fails, but is left alone when no pipe could be opened; it may be null. Reading to
// the end before pclose keeps a command with much output from stalling on a full pipe.
bool Run(const std::string& command, std::string* output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string text;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int status = ::pclose(pipe);
  if (output) *output = std::move(text);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A binary PPM (P6, 8 bits a channel), as the image tools write it.
bool ParsePpm(const std::string& bytes, Picture& out, std::string& error) {
  std::istringstream in(bytes);
  std::string magic;
  int maxValue = 0;
  in >> magic >> out.width >> out.height >> maxValue;
  if (!in || magic != "P6" || maxValue != 255 || out.width <= 0 || out.height <= 0) {
    error = "not an 8-bit PPM picture (" + std::to_string(bytes.size()) + " bytes)";
    return false;
  }
  // Exactly one byte is skipped: a pixel byte may itself have the value of white space, so
  // skipping all white space could eat into the picture.
  in.get();  // the one white space before the pixels
  // Three bytes a pixel, so a 2 x 2 picture needs 12 after the header. Bytes beyond that are
  // ignored.
  const std::size_t size = static_cast<std::size_t>(out.width) * out.height * 3;
  const auto start = static_cast<std::size_t>(in.tellg());
  if (bytes.size() < start + size) {
    error = "the PPM picture ends early";
    return false;
  }
  out.rgb.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                 bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
  return true;
}

// Starts a program without waiting for it and returns its pid, or -1. The child gets this
// process's environment without DISPLAY, which is set again only when a display is given; Xvfb is
// started with none.
pid_t Spawn(const std::vector<std::string>& args, const std::string& logFile,
            const std::string& display) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("LSAN_OPTIONS=", 0) != 0)
      env.emplace_back(*e);
  if (!display.empty()) {
    env.push_back("DISPLAY=" + display);
    // SDL loads the X and D-Bus libraries itself and unloads them at the
    // end, and blocks they keep past that cannot be told from the game's
    // own: the leak check stays with the headless runs, every other
    // sanitizer check stays on here.
    env.push_back("LSAN_OPTIONS=detect_leaks=0");
  }
  // Pointers are taken only once env is complete, since adding a string could move the others and
  // leave them dangling.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open of standard output: it points standard error at the same log file.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

// The exit status of `pid` once it ends within `timeout`, or -1.
int WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  while (true) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    // This is the raw wait status, not the exit code: on Linux, exit code 1 comes back as 256. Use
    // WEXITSTATUS to read it.
    if (r == pid) return status;
    if (r < 0 && errno != EINTR) return -1;
    // Tested after waitpid, so even a zero timeout looks once.
    if (Clock::now() >= end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void Stop(pid_t pid) {
  // kill treats 0 and -1 as whole groups of processes, so a pid that was never set must not reach
  // it.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // Asks politely first and forces the end after three seconds; the second wait collects the
  // killed child so that it does not stay a zombie.
  if (WaitFor(pid, std::chrono::seconds(3)) == -1) {
    ::kill(pid, SIGKILL);
    WaitFor(pid, std::chrono::seconds(3));
  }
}

std::string Point(WindowPoint p) {
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

}  // namespace

std::array<std::uint8_t, 3> Picture::At(int x, int y) const {
  // Rows from the top, three bytes a pixel: in a picture 100 wide, (2, 1) starts at byte (100 + 2)
  // * 3 = 306. The caller keeps x and y inside the picture.
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool ReadPicture(const std::string& file, Picture& out, std::string& error) {
  std::string bytes;
  // Depth 8 gives the maximum value of 255 that ParsePpm insists on.
  if (!Run("convert '" + file + "' -depth 8 ppm:- 2>/dev/null", &bytes)) {
    error = "convert could not read " + file;
    return false;
  }
  return ParsePpm(bytes, out, error);
}

bool WritePicture(const Picture& picture, const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", picture.width, picture.height);
  const bool ok = std::fwrite(picture.rgb.data(), 1, picture.rgb.size(), f) == picture.rgb.size();
  // fclose comes first in the test so that the file is closed even after a short write; its own
  // result counts because buffered bytes may fail only then.
  return std::fclose(f) == 0 && ok;
}

// Returns a share from 0 to 1. Pictures of different sizes count as wholly different, and an area
// with nothing inside the picture as no difference.
double ShareDiffering(const Picture& a, const Picture& b, WindowRect area, int tolerance) {
  if (a.width != b.width || a.height != b.height) return 1.0;
  // The area is cut to the picture: x = -10 with width 30 leaves columns 0 to 19. The share is
  // taken of what remains.
  const int x0 = std::clamp(area.x, 0, a.width), x1 = std::clamp(area.x + area.width, 0, a.width);
  const int y0 = std::clamp(area.y, 0, a.height),
            y1 = std::clamp(area.y + area.height, 0, a.height);
  if (x1 <= x0 || y1 <= y0) return 0.0;
  long differing = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto p = a.At(x, y), q = b.At(x, y);
      // A pixel counts once, however many channels differ. With a tolerance of 8, 100 against 108
      // is equal and 100 against 109 is not.
      for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - q[c]) > tolerance) {
          ++differing;
          break;
        }
    }
  return static_cast<double>(differing) / (static_cast<double>(x1 - x0) * (y1 - y0));
}

Layout::Layout(const nlohmann::json& dump, int windowHeight) : dump_(dump), height_(windowHeight) {}

WindowRect Layout::Rect(const std::string& path) const {
  for (const auto& o : dump_["objects"]) {
    if (o["path"] != path || !o.contains("screenRect")) continue;
    const auto& r = o["screenRect"];
    const double x = r["x"], y = r["y"], w = r["w"], h = r["h"];
    // The dump measures y upwards from the bottom, the window downwards from the top: in a window
    // 720 high, y = 20 with h = 60 gives a top of 640. Adding 0.5 before the cast rounds to the
    // nearest pixel.
    return {static_cast<int>(x + 0.5), static_cast<int>(height_ - (y + h) + 0.5),
            static_cast<int>(w + 0.5), static_cast<int>(h + 0.5)};
  }
  // Marks the test as failed but lets it go on with an empty rectangle.
  ADD_FAILURE() << "the layout has no control " << path;
  return {};
}

VirtualDisplay::~VirtualDisplay() {
  Stop(pid_);
}

bool VirtualDisplay::Start(int width, int height, std::string& error) {
  // Xvfb picks a free display number and writes it into the pipe.
  int fds[2];
  if (::pipe(fds) != 0) {
    error = "no pipe for Xvfb";
    return false;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // Xvfb inherits the pipe's write end and is told its number. With -noreset the server does not
  // reset when its last client leaves, as happens between tool calls.
  std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                   "-screen",   "0",          screen,
                                   "-nolisten", "tcp",        "-noreset"};
  pid_ = Spawn(args, "/dev/null", "");
  ::close(fds[1]);
  if (pid_ <= 0) {
    ::close(fds[0]);
    error = "Xvfb could not be started (is it installed? scripts/install-deps adds it)";
    return false;
  }
  // Reads up to the newline. If Xvfb dies first, the read ends too, because this process has
  // already closed its own copy of the write end.
  std::string number;
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(fds[0]);
  if (number.empty()) {
    error = "Xvfb started but named no display";
    Stop(pid_);
    pid_ = -1;
    return false;
  }
  name_ = ":" + number;
  return true;
}

WindowedGame::~WindowedGame() {
  Stop(pid_);
}

bool WindowedGame::Tool(const std::string& command, std::string* output) const {
  // The assignment in front applies to a single shell command, so pass one program call, not a
  // chain.
  return Run("DISPLAY=" + display_.name() + " " + command, output);
}

bool WindowedGame::Start(const std::vector<std::string>& args, const std::string& logFile,
                         const std::string& title, std::chrono::milliseconds timeout,
                         std::string& error) {
  std::vector<std::string> all = {KRAYLO_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  pid_ = Spawn(all, logFile, display_.name());
  if (pid_ <= 0) {
    error = "the game could not be started";
    return false;
  }
  const auto end = Clock::now() + timeout;
  while (Clock::now() < end) {
    std::string found;
    // The title is matched as a pattern, anchored to the whole name. A search that finds nothing
    // fails, and the loop tries again; of several ids, the first is taken.
    if (Tool("xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null", &found)) {
      window_ = std::strtoul(found.c_str(), nullptr, 10);
      if (window_ != 0) return true;
    }
    if (!Running()) {
      error = "the game ended before its window showed (see " + logFile + ")";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  error = "no window titled '" + title + "' within " + std::to_string(timeout.count()) + " ms";
  return false;
}

bool WindowedGame::Click(WindowPoint at) {
  const std::string w = std::to_string(window_);
  // The button stays down for a tenth of a second, so that press and release can fall in different
  // frames.
  const bool ok = Tool("xdotool mousemove --window " + w + " " + Point(at) +
                       " sleep 0.05 mousedown 1 sleep 0.1 mouseup 1");
  std::this_thread::sleep_for(kStep);
  return ok;
}

// The whole drag is one xdotool command: move to the first point, press, move through the rest
// with a rest after each, release. A single point makes a press and release in place.
bool WindowedGame::Drag(const std::vector<WindowPoint>& points) {
  if (points.empty()) return false;
  const std::string w = std::to_string(window_);
  const std::string rest = std::to_string(kStep.count() / 1000.0);
  std::string command = "xdotool";
  for (std::size_t i = 0; i < points.size(); ++i) {
    command += " mousemove --window " + w + " " + Point(points[i]) + " sleep " + rest;
    if (i == 0) command += " mousedown 1 sleep " + rest;
  }
  command += " mouseup 1";
  const bool ok = Tool(command);
  std::this_thread::sleep_for(kStep);
  return ok;
}

bool WindowedGame::Key(const std::string& name) {
  // No window is named, so the key goes to whichever one has the input focus.
  const bool ok = Tool("xdotool key " + name);
  std::this_thread::sleep_for(kStep);
  return ok;
}

bool WindowedGame::Grab(Picture& out, std::string& error) const {
  std::string bytes;
  if (!Tool("import -window " + std::to_string(window_) + " -depth 8 ppm:- 2>/dev/null", &bytes)) {
    error = "import could not read the window";
    return false;
  }
  return ParsePpm(bytes, out, error);
}

bool WindowedGame::Size(int& width, int& height) const {
  std::string geometry;
  if (!Tool("xdotool getwindowgeometry --shell " + std::to_string(window_), &geometry))
    return false;
  std::istringstream in(geometry);
  std::string line;
  width = height = 0;
  while (std::getline(in, line)) {
    // The tool prints lines such as WIDTH=1280; the number starts after the 6 characters of the
    // name and its equals sign. A missing line leaves 0, which makes the result false.
    if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
    if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
  }
  return width > 0 && height > 0;
}

int WindowedGame::Close(std::chrono::milliseconds timeout) {
  // No window manager runs on the virtual display: the close request is
  // sent as one would send it.
  Display* x = XOpenDisplay(display_.name().c_str());
  if (!x) return -1;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window_;
  e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  // Format 32 makes the receiver read the data as longs, the first of them the atom that asks for
  // closing.
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, window_, False, NoEventMask, &e);
  // Closing the connection also flushes the event to the server. The game decides how to answer,
  // so the wait may still time out with -1.
  XCloseDisplay(x);
  return WaitExit(timeout);
}

int WindowedGame::WaitExit(std::chrono::milliseconds timeout) {
  const int status = WaitFor(pid_, timeout);
  // Once collected, the pid may be reused by another process; clearing it keeps the destructor
  // from signalling that one. After a timeout it stays, so the destructor can still stop the game.
  if (status != -1) pid_ = -1;
  return status;
}

bool WindowedGame::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // Finding the game ended also collects it, and its exit status is dropped here.
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

}  // namespace testing_support
