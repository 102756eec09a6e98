#pragma once
// Time sits below the engine core and cannot write to the debug log itself:
// a refused time scale or a routine ended by an exception is reported through
// these two lines, which the debug log takes over when the program starts.
// Until it has (or in a program without it) the lines go to stderr.
#include <string_view>

namespace platform {

using TimeLogLine = void (*)(std::string_view line);

void SetTimeLog(TimeLogLine warning, TimeLogLine error);
void TimeLogWarning(std::string_view line);
void TimeLogError(std::string_view line);

}  // namespace platform
