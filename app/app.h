#pragma once
// One run of the game: what main() does, callable from tests.
#include <string>
#include <vector>

#include "script.h"

namespace platform {
class Engine;
}

namespace app {

// Returns the process exit code: 0 on success, 2 for bad arguments or a bad
// script line (with a message on stderr), 1 when the run itself failed.
int Run(const std::vector<std::string>& args);

// Runs one command of a headless script on `engine`, `dt` seconds a frame,
// counting the frames it ran; an empty string, or why it failed.
std::string Execute(const ScriptCommand& c, platform::Engine& engine, double dt, int& framesRun);

}  // namespace app
