#include "backend.h"

namespace app {

bool InstallBackend(const Options& options, platform::Engine& /*engine*/, std::string& error) {
  if (options.headless && !options.render) return true;  // the null back-end draws nothing
  error = "no renderer in this build";
  return false;
}

}  // namespace app
