#pragma once
// An opener for Application::OpenURL that records what it was handed: a
// small shell script in the test's folder that writes its argument count,
// then each argument on a line of its own, to a file beside it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/application.h"

namespace testing_support {

class RecordingOpener {
 public:
  // Installs itself as the opener of every address from now on.
  explicit RecordingOpener(const std::filesystem::path& folder)
      : record(folder / "argv.txt"), opener(folder / "opener.sh") {
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" << record.string()
                          << ".part\" && mv \"" << record.string() << ".part\" \""
                          << record.string() << "\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    platform::Application::SetUrlOpener(opener.string());
  }

  // What the opener wrote, once it has; empty after five seconds without.
  std::string Recorded() const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(record);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::filesystem::path record;
  std::filesystem::path opener;
};

}  // namespace testing_support
