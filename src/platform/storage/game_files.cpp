/*
 * Derives candidate folders from the running executable's path, picks the first that holds levels,
 * and keeps that answer for the whole run.
 */
#include "platform/storage/game_files.h"

#include <system_error>

namespace platform {

namespace fs = std::filesystem;

fs::path GameFiles::ExecutableFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path();
}

std::vector<fs::path> GameFiles::Candidates(const fs::path& exeFolder) {
  if (exeFolder.empty()) return {};
  // For /opt/bin: /opt/bin/assets, then /opt/share/kraylo, the ".." folded without touching the
  // disk.
  return {exeFolder / "assets", (exeFolder / ".." / "share" / "kraylo").lexically_normal()};
}

fs::path GameFiles::Find(const fs::path& exeFolder) {
  for (const fs::path& candidate : Candidates(exeFolder)) {
    // With an error code, an unreadable candidate is skipped instead of throwing.
    std::error_code ec;
    if (fs::is_directory(candidate / "levels", ec)) return candidate;
  }
  return {};
}

const fs::path& GameFiles::Root() {
  // An empty result is kept too; Find is not retried.
  static const fs::path root = Find(ExecutableFolder());
  return root;
}

std::string GameFiles::LevelsFolder() {
  if (!Root().empty()) return (Root() / "levels").string();
  const std::vector<fs::path> candidates = Candidates(ExecutableFolder());
  // Relative, so it resolves against the working directory.
  if (candidates.empty()) return "levels";
  return (candidates.front() / "levels").string();
}

}  // namespace platform
