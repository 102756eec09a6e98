#pragma once
// The command line of kraylo:
//   kraylo [--data-dir DIR] [--window WxH] [--fullscreen] [--scene N] [--level N]
//   kraylo --headless [--render] [--scene N] [--frames N] [--dt S] [--script FILE]
//          [--dump FILE.json] [--screenshot FILE.png] [--data-dir DIR] [--log FILE] [--seed N]
//          [--level N] [--sound FILE.wav] [--date YYYY-MM-DD]
//   kraylo --write-icon FILE.png SIZE
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool render = false;
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  // --window was given: its size wins over the one the last run left.
  bool windowGiven = false;
  int scene = 0;
  // A designed level to begin on (1 the first), stored as the current one before the scene starts.
  std::optional<int> level;
  std::optional<int> frames;
  double dt = 1.0 / 60.0;
  std::string script;
  std::string dump;
  std::string screenshot;
  // A headless run's sound, mixed as a player would hear it, into this WAV file.
  std::string sound;
  std::string dataDir;
  std::string log;
  std::optional<std::uint32_t> seed;
  // The day the day's map is played on, in place of the calendar's.
  std::optional<std::string> date;
  // The game's icon is written here as a PNG of iconSize pixels, and nothing else is run.
  std::string writeIcon;
  int iconSize = 0;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments were good
};

// Reads the arguments; nothing outside is looked at.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
// The indices of the scenes the game has.
std::vector<int> SceneIndices();
// What the arguments ask of the world outside, checked before anything is
// changed: the scene exists, the data folder is one, each file written has
// a folder to go in. Empty when all is well, else the message.
std::string CheckOptions(const Options& options, const std::vector<int>& scenes);
std::string Usage();

}  // namespace app
