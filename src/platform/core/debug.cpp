#include "platform/core/debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/time/time_log.h"

namespace platform {
namespace {

struct LogState {
  std::deque<std::string> lines;
  std::ofstream file;
  bool toFile = false;
  bool quiet = false;
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(std::string line) {
  LogState& s = State();
  if (s.toFile) {
    s.file << line << '\n';
    s.file.flush();
  } else if (!s.quiet) {
    std::cerr << line << '\n';
  }
  s.lines.push_back(std::move(line));
  if (s.lines.size() > Debug::kMaxKeptLines) s.lines.pop_front();
}

// Time cannot include the log; its warnings and errors come here all the same.
const bool kTimeLogged = (SetTimeLog(&Debug::LogWarning, &Debug::LogError), true);

// A line that quotes a damaged value of a megabyte would copy it into the
// log (and the dump) every time; its head says enough.
std::string Line(std::string_view prefix, std::string_view line) {
  std::string out(prefix);
  if (line.size() <= Debug::kMaxLineBytes) {
    out += line;
    return out;
  }
  std::size_t cut = Debug::kMaxLineBytes;
  while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
  out += line.substr(0, cut);
  out += "... (" + std::to_string(line.size() - cut) + " more bytes)";
  return out;
}

}  // namespace

void Debug::Log(std::string_view line) {
  Write(Line("", line));
}
void Debug::LogWarning(std::string_view line) {
  Write(Line("warning: ", line));
}
void Debug::LogError(std::string_view line) {
  Write(Line("error: ", line));
}

bool Debug::SetLogFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  s.toFile = false;
  if (path.empty()) return true;
  s.file.open(path, std::ios::out | std::ios::app);
  s.toFile = s.file.is_open();
  return s.toFile;
}

void Debug::SetQuiet(bool quiet) {
  State().quiet = quiet;
}
const std::deque<std::string>& Debug::Lines() {
  return State().lines;
}
void Debug::Clear() {
  State().lines.clear();
}

}  // namespace platform
