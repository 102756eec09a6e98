/*
 * Reads the arguments from left to right into an Options, stopping at the first mistake with a
 * message in ParseResult::error. Flags that need a value take the next argument, and numbers must
 * pass a range check before the parse goes on. A last pass refuses headless-only flags in a
 * windowed run. When a flag is repeated, the later value replaces the earlier one.
 */
#include "command_line.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// The whole string must be the number: "12x", " 12" and "+12" all fail, and so does a value too
// large for T. With an unsigned T, "-1" fails too.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number.
bool ParseSize(const std::string& s, int& w, int& h) {
  const std::size_t x = s.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 &&
         w <= 16384 && h <= 16384;
}

// Far more than the game has; a larger number is a slip of the keyboard.
constexpr int kMostLevels = 9999;

}  // namespace

std::string Usage() {
  return "usage:\n"
         "  kraylo [--data-dir DIR] [--window WxH] [--fullscreen] [--scene N] [--level N]\n"
         "  kraylo --headless [--render] [--scene N] [--frames N] [--dt S] [--script FILE]\n"
         "         [--dump FILE.json] [--screenshot FILE.png] [--data-dir DIR] [--log FILE]\n"
         "         [--seed N] [--level N]\n"
         "  --level N: the designed levels (--scene 3) begin on level N\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto fail = [&](const std::string& msg) {
    r.error = msg;
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on, so the main loop does not read the value as a flag. The next argument is taken
    // whatever it looks like: "--script --dump" names a script file called "--dump".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--render") {
      o.render = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene") {
      if (!value(v) || !ParseNumber(v, o.scene) || o.scene < 0)
        return fail("--scene needs a scene index (0 or more), got '" + v + "'");
    } else if (a == "--level") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1 || n > kMostLevels)
        return fail("--level needs a level number (1 to " + std::to_string(kMostLevels) +
                    "), got '" + v + "'");
      o.level = n;
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0)
        return fail("--frames needs a number of frames (0 or more), got '" + v + "'");
      o.frames = n;
    } else if (a == "--dt") {
      double dt = 0.0;
      // Written as !(dt > 0.0) so that NaN, which from_chars accepts as text, is refused along
      // with zero and negative numbers.
      if (!value(v) || !ParseNumber(v, dt) || !(dt > 0.0) || dt > 1.0 || !std::isfinite(dt))
        return fail("--dt needs seconds per frame, more than 0 and at most 1, got '" + v + "'");
      o.dt = dt;
    } else if (a == "--window") {
      if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
        return fail("--window needs WIDTHxHEIGHT (64..16384 each), got '" + v + "'");
    } else if (a == "--seed") {
      std::uint32_t s = 0;
      if (!value(v) || !ParseNumber(v, s))
        return fail("--seed needs a whole number, got '" + v + "'");
      o.seed = s;
    } else if (a == "--script" || a == "--dump" || a == "--screenshot" || a == "--data-dir" ||
               a == "--log") {
      // An empty name is refused because an empty string in Options means that the flag was not
      // given.
      if (!value(v) || v.empty()) return fail(a + " needs a file or folder name");
      if (a == "--script") o.script = v;
      if (a == "--dump") o.dump = v;
      if (a == "--screenshot") o.screenshot = v;
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--log") o.log = v;
    } else {
      return fail("unknown argument '" + a + "'");
    }
  }
  // Checked after the loop so that --headless may stand anywhere on the line, even after the flags
  // that depend on it.
  if (!o.headless) {
    for (const char* only : {"--render", "--frames", "--script", "--dump", "--screenshot"}) {
      const std::string flag = only;
      for (const std::string& a : args)
        if (a == flag) return fail(flag + " works only with --headless");
    }
  }
  return r;
}

}  // namespace app
