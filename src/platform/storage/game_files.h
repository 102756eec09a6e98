#pragma once
// Where the files that come with the game (the level files) are found: beside
// the running executable, wherever it was built, installed or copied, so a
// game moved to another folder keeps its levels and nothing depends on the
// folder it was built from or the folder it is started in.
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class GameFiles {
 public:
  // The folder of the running executable (from /proc/self/exe); empty when
  // the system does not tell.
  static std::filesystem::path ExecutableFolder();
  // The folders looked in, in order, for an executable in `exeFolder`:
  // `assets` beside it (the build tree links it there) and `../share/kraylo`
  // (an installed prefix).
  static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& exeFolder);
  // The first candidate holding a `levels` folder; empty when none does.
  static std::filesystem::path Find(const std::filesystem::path& exeFolder);
  // Find for the running executable, looked up once.
  static const std::filesystem::path& Root();
  // Root()/levels; when no candidate has one, the first candidate's, so the
  // level reader's message names a place where the files belong.
  static std::string LevelsFolder();
};

}  // namespace platform
