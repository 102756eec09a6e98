#pragma once
// The headless dump: the state of a run as JSON, for tests and for looking at
// a run from outside.
#include <nlohmann/json.hpp>
#include <string>

namespace app {

nlohmann::json BuildDump();
// Writes the dump whole (temporary file, then rename); false with a reason.
bool WriteDump(const std::string& path, std::string& error);

}  // namespace app
