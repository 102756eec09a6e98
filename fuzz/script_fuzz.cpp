// The headless script reader. A script either parses, every command with the
// line it came from, or is refused with the line at fault.
#include <cmath>

#include "fuzz_support.h"
#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const app::Script script = app::ParseScript(std::string(fuzzing::Text(data, size)));
  if (!script.error.empty()) {
    KRAYLO_FUZZ_CHECK(script.error.starts_with("line "),
                      "a refusal names no line: " + script.error.substr(0, 200));
    return 0;
  }
  int last = 0;
  for (const app::ScriptCommand& c : script.commands) {
    KRAYLO_FUZZ_CHECK(c.line > last, "the commands are out of their lines' order");
    last = c.line;
    KRAYLO_FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y), "a command's point is not finite");
    KRAYLO_FUZZ_CHECK(c.count >= 0, "a frame count is below zero");
  }
  return 0;
}
