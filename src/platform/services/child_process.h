#pragma once
// Programs the game starts and does not wait for (the desktop's notifier,
// the web browser). A program is started directly with its arguments, never
// through a shell, so no text the game passes is ever read as a command.
// Each one is reaped off the main loop when it ends, so none lingers as a
// zombie and no frame waits for one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ChildProcess {
 public:
  // The program a name runs: a name with a '/' as it is, else the first
  // executable file of that name in a folder of PATH; nothing when none is.
  static std::optional<std::filesystem::path> Find(const std::string& name);
  // Starts program with args (argv[1] onwards), its input from /dev/null.
  // False, with the reason in error, when it could not be started.
  static bool Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                    std::string& error);
  // Programs started and not yet ended.
  static int running();
};

}  // namespace platform
