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

}  // namespace

void Debug::Log(std::string_view line) {
  Write(std::string(line));
}
void Debug::LogWarning(std::string_view line) {
  Write("warning: " + std::string(line));
}
void Debug::LogError(std::string_view line) {
  Write("error: " + std::string(line));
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
