#pragma once
// The development log: plain lines, never shown to the player. Every line is
// kept (up to a cap) so the headless dump can include it, and written to
// stderr or to the file given with --log.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

class Debug {
 public:
  static void Log(std::string_view line);
  static void LogWarning(std::string_view line);
  static void LogError(std::string_view line);

  // Where lines go besides memory. An empty path means stderr; Quiet() drops
  // the echo entirely (tests keep the output readable this way).
  static bool SetLogFile(const std::string& path);
  static void SetQuiet(bool quiet);

  static const std::deque<std::string>& Lines();
  static void Clear();

  static constexpr std::size_t kMaxKeptLines = 20000;
  // Longer lines are cut there (at a letter's start) and say how much went.
  static constexpr std::size_t kMaxLineBytes = 2000;
};

}  // namespace platform
