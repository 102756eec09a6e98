#include "platform/time/time_log.h"

#include <iostream>

namespace platform {
namespace {

// Constant-initialised, so a line reported while the program is still
// starting finds them set (to nothing) rather than undefined.
constinit TimeLogLine g_warning = nullptr;
constinit TimeLogLine g_error = nullptr;

void Report(TimeLogLine sink, std::string_view kind, std::string_view line) {
  if (sink) {
    sink(line);
  } else {
    std::cerr << kind << line << '\n';
  }
}

}  // namespace

void SetTimeLog(TimeLogLine warning, TimeLogLine error) {
  g_warning = warning;
  g_error = error;
}

void TimeLogWarning(std::string_view line) {
  Report(g_warning, "warning: ", line);
}
void TimeLogError(std::string_view line) {
  Report(g_error, "error: ", line);
}

}  // namespace platform
