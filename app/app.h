#pragma once
// One run of the game: what main() does, callable from tests.
#include <string>
#include <vector>

namespace app {

// Returns the process exit code: 0 on success, 2 for bad arguments or a bad
// script line (with a message on stderr), 1 when the run itself failed.
int Run(const std::vector<std::string>& args);

}  // namespace app
