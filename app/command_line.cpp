/*
 * Turns the argument list into Options and refuses bad ones with a message. The work is in two
 * stages: ParseCommandLine judges the words alone, then CheckOptions compares the result with the
 * scene list and the file system. Both report through a string that is empty on success, and both
 * stop at the first problem. Neither creates or changes a file, so a caller can refuse a run
 * before it has had any effect.
 */
#include "command_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "levels/daily_map.h"
#include "levels/level_file.h"
#include "platform/core/scene.h"
#include "quote.h"

namespace app {
namespace {

// The number must fill the whole string: "12x" stops early at the x and fails, and an empty string
// fails at once. from_chars skips no leading space and takes no plus sign, so " 5" and "+5" fail
// too, and a value too large for T comes back as an error instead of wrapping.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a number. The outputs may already be changed when this returns false; the caller
// then gives up on the whole command line.
bool ParseSize(const std::string& s, int& w, int& h) {
  const std::size_t x = s.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(s.substr(0, x), w) && ParseNumber(s.substr(x + 1), h) && w >= 64 && h >= 64 &&
         w <= 16384 && h <= 16384;
}

// The highest number a level file may have.
constexpr int kMostLevels = game::LevelFile::kMaxNumber;
// The sizes a desktop asks an application icon in.
constexpr int kSmallestIcon = 16;
constexpr int kLargestIcon = 1024;

// A file the run will write must have a folder to go in, and must not be one.
std::string WritableFile(const std::string& flag, const std::string& file) {
  namespace fs = std::filesystem;
  // With an error code the queries do not throw: a path that cannot be examined counts as not
  // being a folder.
  std::error_code ec;
  if (fs::is_directory(file, ec)) return flag + " " + Quote(file) + ": is a folder";
  fs::path folder = fs::path(file).parent_path();
  // A bare name such as "out.png" has no parent path; it goes in the current folder.
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, ec))
    return flag + " " + Quote(file) + ": there is no folder " + Quote(folder.string());
  return "";
}

// "0, 3, 4 and 5".
std::string Listed(const std::vector<int>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += i + 1 == numbers.size() ? " and " : ", ";
    out += std::to_string(numbers[i]);
  }
  return out;
}

}  // namespace

std::string Usage() {
  return "usage:\n"
         "  kraylo [--data-dir DIR] [--window WxH] [--fullscreen] [--scene N] [--level N]\n"
         "  kraylo --headless [--render] [--scene N] [--frames N] [--dt S] [--script FILE]\n"
         "         [--dump FILE.json] [--screenshot FILE.png] [--data-dir DIR] [--log FILE]\n"
         "         [--seed N] [--level N] [--sound FILE.wav] [--date YYYY-MM-DD]\n"
         "  kraylo --write-icon FILE.png SIZE\n"
         "  --level N: the designed levels (--scene 3) begin on level N\n"
         "  --sound FILE.wav: a headless run records the sound a player would hear\n"
         "  --date YYYY-MM-DD: the day's map is that date's\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // The result returned still holds the options read so far, so a caller must look at the error
  // before using them.
  auto fail = [&](const std::string& msg) {
    r.error = msg;
    return r;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read it again as a flag. When nothing is left it returns false and leaves out untouched,
    // which is why the messages below then quote an empty string.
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
      // Only the sign is checked here; whether the scene exists is left to CheckOptions.
      if (!value(v) || !ParseNumber(v, o.scene) || o.scene < 0)
        return fail("--scene needs a scene index (0 or more), got " + Quote(v));
    } else if (a == "--level") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1 || n > kMostLevels)
        return fail("--level needs a level number (1 to " + std::to_string(kMostLevels) +
                    "), got " + Quote(v));
      o.level = n;
    } else if (a == "--write-icon") {
      // Two values are taken in order, the file and then the size, so value is called twice.
      if (!value(o.writeIcon) || o.writeIcon.empty())
        return fail("--write-icon needs a file name and a size");
      if (!value(v) || !ParseNumber(v, o.iconSize) || o.iconSize < kSmallestIcon ||
          o.iconSize > kLargestIcon)
        return fail("--write-icon needs a size in pixels (" + std::to_string(kSmallestIcon) +
                    " to " + std::to_string(kLargestIcon) + "), got " + Quote(v));
    } else if (a == "--frames") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0)
        return fail("--frames needs a number of frames (0 or more), got " + Quote(v));
      o.frames = n;
    } else if (a == "--dt") {
      double dt = 0.0;
      // from_chars also reads "nan" and "inf". Written as !(dt > 0.0), the test refuses NaN, for
      // which every comparison is false; infinity is caught by the upper limit.
      if (!value(v) || !ParseNumber(v, dt) || !(dt > 0.0) || dt > 1.0 || !std::isfinite(dt))
        return fail("--dt needs seconds per frame, more than 0 and at most 1, got " + Quote(v));
      o.dt = dt;
    } else if (a == "--window") {
      if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
        return fail("--window needs WIDTHxHEIGHT (64..16384 each), got " + Quote(v));
      o.windowGiven = true;
    } else if (a == "--seed") {
      // Unsigned parsing accepts no minus sign: "-1" is refused, and so is 4294967296, one more
      // than 32 bits hold.
      std::uint32_t s = 0;
      if (!value(v) || !ParseNumber(v, s))
        return fail("--seed needs a whole number, got " + Quote(v));
      o.seed = s;
    } else if (a == "--date") {
      // The parse serves only as a check; the text itself is kept and Run parses it again.
      if (!value(v) || !game::DailyMap::ParseDate(v))
        return fail("--date needs a day of the calendar as YYYY-MM-DD, got " + Quote(v));
      o.date = v;
    } else if (a == "--script" || a == "--dump" || a == "--screenshot" || a == "--data-dir" ||
               a == "--log" || a == "--sound") {
      if (!value(v) || v.empty()) return fail(a + " needs a file or folder name");
      if (a == "--script") o.script = v;
      if (a == "--dump") o.dump = v;
      if (a == "--screenshot") o.screenshot = v;
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--log") o.log = v;
      if (a == "--sound") o.sound = v;
    } else {
      return fail("unknown argument " + Quote(a));
    }
  }
  // Checked after the loop because flags may come in any order: --render may stand before the
  // --headless that permits it.
  if (!o.headless) {
    for (const char* only :
         {"--render", "--frames", "--script", "--dump", "--screenshot", "--sound"}) {
      const std::string flag = only;
      for (const std::string& a : args)
        if (a == flag) return fail(flag + " works only with --headless");
    }
  }
  return r;
}

// The numbers are positions in the scene list, not a running count: an entry without a build
// function is skipped and leaves a gap, so 0, 1 and 3 is a possible result.
std::vector<int> SceneIndices() {
  std::vector<int> indices;
  const std::vector<platform::SceneDefinition>& scenes = platform::SceneList::All();
  for (std::size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].build) indices.push_back(static_cast<int>(i));
  return indices;
}

std::string CheckOptions(const Options& o, const std::vector<int>& scenes) {
  if (std::find(scenes.begin(), scenes.end(), o.scene) == scenes.end())
    return "--scene " + std::to_string(o.scene) + ": no such scene (the scenes are " +
           Listed(scenes) + ")";
  std::error_code ec;
  // A data folder that does not exist yet passes; only an existing path that is something else is
  // refused.
  if (!o.dataDir.empty() && std::filesystem::exists(o.dataDir, ec) &&
      !std::filesystem::is_directory(o.dataDir, ec))
    return "--data-dir " + Quote(o.dataDir) + ": not a folder";
  const std::pair<const char*, const std::string*> written[] = {{"--log", &o.log},
                                                                {"--dump", &o.dump},
                                                                {"--screenshot", &o.screenshot},
                                                                {"--sound", &o.sound},
                                                                {"--write-icon", &o.writeIcon}};
  // An empty name means the output was not asked for, so it is not checked.
  for (const auto& [flag, file] : written)
    if (!file->empty())
      if (std::string why = WritableFile(flag, *file); !why.empty()) return why;
  return "";
}

}  // namespace app
