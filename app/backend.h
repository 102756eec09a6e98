#pragma once
// Chooses and installs the back-end of a run: a window, the offscreen
// renderer (--headless --render) or nothing at all (--headless).
#include <string>

#include "command_line.h"

namespace platform {
class Engine;
}

namespace app {

// Adds the systems of the chosen back-end to the engine. False, with a
// reason, when that back-end cannot start on this machine.
bool InstallBackend(const Options& options, platform::Engine& engine, std::string& error);

}  // namespace app
