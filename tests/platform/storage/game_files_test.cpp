#include "platform/storage/game_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

namespace fs = std::filesystem;

// The game's files are found from where its executable lies, whichever of
// the usual layouts that is; a folder without a `levels` inside is passed by.
TEST(GameFiles, FindsTheFilesBesideTheExecutable) {
  const fs::path root = fs::temp_directory_path() / ("kraylo-files-" + std::to_string(::getpid()));
  fs::remove_all(root);
  struct Case {
    const char* name;
    std::vector<const char*> folders;  // made under the case's own prefix
    const char* found;                 // relative to that prefix; "" for none
  };
  const Case cases[] = {
      {"build tree", {"bin/assets/levels"}, "bin/assets"},
      {"installed prefix", {"share/kraylo/levels"}, "share/kraylo"},
      {"both: the one beside it first", {"bin/assets/levels", "share/kraylo/levels"}, "bin/assets"},
      {"no levels in either", {"bin/assets", "share/kraylo"}, ""},
      {"nothing", {}, ""},
  };
  for (const Case& c : cases) {
    const fs::path prefix = root / c.name;
    fs::create_directories(prefix / "bin");
    for (const char* f : c.folders) fs::create_directories(prefix / f);
    const fs::path found = platform::GameFiles::Find(prefix / "bin");
    EXPECT_EQ(found, *c.found ? prefix / c.found : fs::path()) << c.name;
  }
  EXPECT_TRUE(platform::GameFiles::Find({}).empty());
  fs::remove_all(root);
}

// This test binary lies in the build tree, whose assets are linked beside it.
TEST(GameFiles, TheRunningProgramFindsTheLevels) {
  EXPECT_EQ(platform::GameFiles::ExecutableFolder(), fs::canonical("/proc/self/exe").parent_path());
  EXPECT_TRUE(fs::exists(fs::path(platform::GameFiles::LevelsFolder()) / "01.json"))
      << platform::GameFiles::LevelsFolder();
}

}  // namespace
