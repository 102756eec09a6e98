#pragma once
// The command line of kraylo:
//   kraylo [--data-dir DIR] [--window WxH] [--fullscreen] [--scene N] [--level N]
//   kraylo --headless [--render] [--scene N] [--frames N] [--dt S] [--script FILE]
//          [--dump FILE.json] [--screenshot FILE.png] [--data-dir DIR] [--log FILE] [--seed N]
//          [--level N]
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
  int scene = 0;
  // A designed level to begin on (1 the first), stored as the current one before the scene starts.
  std::optional<int> level;
  std::optional<int> frames;
  double dt = 1.0 / 60.0;
  std::string script;
  std::string dump;
  std::string screenshot;
  std::string dataDir;
  std::string log;
  std::optional<std::uint32_t> seed;
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the arguments were good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
