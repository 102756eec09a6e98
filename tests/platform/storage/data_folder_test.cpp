/*
 * Checks the folder that holds the program's data files: where it lies, how files are written,
 * read, listed, moved aside and deleted, and which names are refused. DataFolder's root and the
 * Debug log are shared by the whole process, so the fixture points the root at a fresh temporary
 * folder and clears the log before each test, then undoes the root afterwards. Tests act through
 * DataFolder and then often look at the disk directly, so that stray temporaries or files outside
 * the root would show.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>

#include "platform/core/debug.h"

namespace {

namespace fs = std::filesystem;
using platform::DataFolder;
using platform::Debug;

// Sets or clears an environment variable for one test and puts it back.
class EnvVar {
 public:
  explicit EnvVar(const char* name) : name_(name) {
    // Copied into a string because the pointer from getenv may stop being valid once the variable
    // is changed. old_ stays empty only if the variable was unset, which the destructor needs to
    // tell from a variable set to "".
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // Null removes the variable while "" sets it to an empty value; the root test covers both.
  void Set(const char* value) {
    if (value)
      ::setenv(name_, value, 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, and the counter separates tests
    // within one process.
    base = fs::temp_directory_path() /
           ("kraylo-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can come round again, so an earlier run may have left a folder of this name.
    fs::remove_all(base);
    root = base / "root";
    DataFolder::SetRoot(root);
    Debug::SetQuiet(true);
    Debug::Clear();
  }
  void TearDown() override {
    // An empty path drops the chosen root, and later calls follow the environment again.
    DataFolder::SetRoot({});
    std::error_code ec;
    // The error_code form does not throw on a file system error, so a failed clean-up cannot fail
    // the test.
    fs::remove_all(base, ec);
  }

  // What is really in the folder, temporaries included.
  std::vector<std::string> RawListing() const {
    std::vector<std::string> names;
    // Reads the disk directly, since DataFolder::List leaves temporaries out. The directory's
    // order is unspecified, hence the sort.
    for (const auto& e : fs::directory_iterator(root)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path base;
  fs::path root;
};

TEST_F(DataFolderTest, RootFollowsXdgThenHomeAndIsCreatedOnFirstUse) {
  EnvVar xdg("XDG_DATA_HOME");
  EnvVar home("HOME");
  const std::string xdgDir = (base / "xdg").string();
  const std::string homeDir = (base / "home").string();
  struct Case {
    const char* xdg;
    fs::path expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset, so three of the four rows fall back to the
  // folder under HOME. The rows point into xdgDir, which must outlive them.
  const std::vector<Case> cases = {
      {xdgDir.c_str(), base / "xdg" / "kraylo"},
      {nullptr, base / "home" / ".local" / "share" / "kraylo"},
      {"", base / "home" / ".local" / "share" / "kraylo"},
      {"relative/dir", base / "home" / ".local" / "share" / "kraylo"},
  };
  home.Set(homeDir.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    xdg.Set(c.xdg);
    // Needed in every round, so that Root works the place out again from the variable just set.
    DataFolder::SetRoot({});
    EXPECT_EQ(DataFolder::Root(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
    // Three rows expect the same path; removing it makes each of them prove that the folder is
    // created anew.
    fs::remove_all(c.expected);
  }

  // The command-line choice wins over the environment.
  xdg.Set(xdgDir.c_str());
  DataFolder::SetRoot(root);
  EXPECT_EQ(DataFolder::Root(), root);
  EXPECT_TRUE(DataFolder::WriteFile("car.json", "{}"));
  EXPECT_TRUE(fs::exists(root / "car.json"));
  EXPECT_FALSE(fs::exists(base / "xdg" / "kraylo"));
}

TEST_F(DataFolderTest, WriteReplacesTheWholeFileAndLeavesNoTemporaries) {
  ASSERT_TRUE(DataFolder::WriteFile("car.json", std::string(10000, 'a')));
  // Far shorter than the 10000 bytes before it, so any tail left from the old content would show
  // in the read.
  ASSERT_TRUE(DataFolder::WriteFile("car.json", "short"));
  EXPECT_EQ(DataFolder::ReadFile("car.json"), "short");
  // The length is given because the text holds zero bytes; without it the string would end at the
  // first one and be empty.
  const std::string binary("\0\xff\n\r\0end", 8);
  ASSERT_TRUE(DataFolder::WriteFile("blob", binary));
  EXPECT_EQ(DataFolder::ReadFile("blob"), binary);
  ASSERT_TRUE(DataFolder::WriteFile("empty", ""));
  EXPECT_EQ(DataFolder::ReadFile("empty"), "");
  EXPECT_EQ(RawListing(), (std::vector<std::string>{"blob", "car.json", "empty"}));
  EXPECT_EQ(DataFolder::PathOf("car.json"), root / "car.json");
  EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(DataFolderTest, WriteOverAFolderFailsAndLeavesNoTemporary) {
  // Creates the root as well, which SetUp only names.
  fs::create_directories(root / "a-folder");
  EXPECT_FALSE(DataFolder::WriteFile("a-folder", "bytes"));
  EXPECT_TRUE(fs::is_directory(root / "a-folder"));
  EXPECT_EQ(RawListing(), (std::vector<std::string>{"a-folder"}));
  EXPECT_FALSE(Debug::Lines().empty());
}

TEST_F(DataFolderTest, ListIsSortedPlainFilesWithoutTemporaries) {
  ASSERT_TRUE(DataFolder::WriteFile("zeta", "z"));
  ASSERT_TRUE(DataFolder::WriteFile("Alpha", "a"));
  ASSERT_TRUE(DataFolder::WriteFile(".hidden car", "h"));
  ASSERT_TRUE(DataFolder::WriteFile("машина", "m"));
  // What a crash in the middle of a write leaves behind.
  std::ofstream(root / ".kraylo-write-Ab12Cd") << "half";
  fs::create_directories(root / "sub");
  // The order is by bytes: '.' comes before capitals, capitals before small letters, and the UTF-8
  // Cyrillic name last.
  EXPECT_EQ(DataFolder::List(),
            (std::vector<std::string>{".hidden car", "Alpha", "zeta", "машина"}));
}

TEST_F(DataFolderTest, ReadExistsAndDeleteOnFilesFoldersAndMissingNames) {
  ASSERT_TRUE(DataFolder::WriteFile("car0", "x"));
  fs::create_directories(root / "sub");
  EXPECT_TRUE(DataFolder::Exists("car0"));
  EXPECT_FALSE(DataFolder::Exists("sub"));
  EXPECT_FALSE(DataFolder::Exists("missing"));
  EXPECT_EQ(DataFolder::ReadFile("missing"), std::nullopt);
  EXPECT_TRUE(Debug::Lines().empty());  // a missing file is an ordinary answer

  EXPECT_EQ(DataFolder::ReadFile("sub"), std::nullopt);
  // The folder is empty, so a plain file system remove would have deleted it; Delete has to check
  // for a folder itself.
  EXPECT_FALSE(DataFolder::Delete("sub"));
  EXPECT_TRUE(fs::is_directory(root / "sub"));
  EXPECT_FALSE(DataFolder::Delete("missing"));
  EXPECT_TRUE(DataFolder::Delete("car0"));
  EXPECT_FALSE(DataFolder::Exists("car0"));
  EXPECT_FALSE(DataFolder::Delete("car0"));
}

// A damaged file moved aside twice keeps both copies, each under a name of
// its own; a read past its cap costs no more than the refusal.
TEST_F(DataFolderTest, MovingAsideNeverReplacesAnEarlierCopyAndReadsStopAtTheirCap) {
  ASSERT_TRUE(DataFolder::WriteFile("wheels.wh", "first"));
  EXPECT_EQ(DataFolder::MoveAside("wheels.wh"), "wheels.wh.damaged-1");
  ASSERT_TRUE(DataFolder::WriteFile("wheels.wh", "second"));
  EXPECT_EQ(DataFolder::MoveAside("wheels.wh"), "wheels.wh.damaged-2");
  EXPECT_EQ(DataFolder::ReadFile("wheels.wh.damaged-1"), "first");
  EXPECT_EQ(DataFolder::ReadFile("wheels.wh.damaged-2"), "second");
  EXPECT_FALSE(DataFolder::Exists("wheels.wh"));
  EXPECT_EQ(DataFolder::MoveAside("wheels.wh"), std::nullopt);     // nothing there
  EXPECT_EQ(DataFolder::MoveAside("prefs.sqlite"), std::nullopt);  // the store's own

  // "second" is 6 bytes long: a cap of 6 still reads it, while a cap of 5 refuses it with one log
  // line.
  EXPECT_EQ(DataFolder::ReadFile("wheels.wh.damaged-2", 6), "second");
  Debug::Clear();
  EXPECT_EQ(DataFolder::ReadFile("wheels.wh.damaged-2", 5), std::nullopt);
  ASSERT_EQ(Debug::Lines().size(), 1u);
  EXPECT_NE(Debug::Lines()[0].find("larger than 5 bytes"), std::string::npos) << Debug::Lines()[0];
}

TEST_F(DataFolderTest, RefusedNamesNeverTouchTheDisk) {
  fs::create_directories(base / "outside");
  std::ofstream(base / "outside" / "victim") << "keep";
  const std::string absolute = (base / "outside" / "victim").string();
  // Covers empty and dot names, paths, both kinds of slash, zero bytes, the prefix of the
  // temporaries, and a name of 256 bytes, one more than common Linux file systems allow. The
  // lengths given keep the zero bytes in the strings.
  const std::vector<std::string> names = {
      "",
      ".",
      "..",
      absolute,
      "../outside/victim",
      "../escaped",
      "a/b",
      "/",
      "a\\b",
      "..\\escaped",
      std::string("car\0.json", 9),
      std::string(1, '\0'),
      ".kraylo-write-123456",
      std::string(256, 'n'),
  };
  ASSERT_TRUE(DataFolder::WriteFile("existing", "old"));
  for (const std::string& name : names) {
    SCOPED_TRACE("name of " + std::to_string(name.size()) + " bytes: " + name.substr(0, 40));
    Debug::Clear();
    EXPECT_FALSE(DataFolder::IsValidName(name));
    EXPECT_FALSE(DataFolder::WriteFile(name, "evil"));
    EXPECT_EQ(DataFolder::ReadFile(name), std::nullopt);
    EXPECT_FALSE(DataFolder::Exists(name));
    EXPECT_FALSE(DataFolder::Delete(name));
    EXPECT_EQ(DataFolder::PathOf(name), fs::path());
    // Six calls but five lines: IsValidName merely answers, and the other five each log their
    // refusal.
    ASSERT_EQ(Debug::Lines().size(), 5u);
    for (const std::string& line : Debug::Lines())
      EXPECT_NE(line.find("refused"), std::string::npos) << line;
  }
  EXPECT_EQ(RawListing(), (std::vector<std::string>{"existing"}));
  EXPECT_EQ(DataFolder::ReadFile("existing"), "old");
  std::ifstream victim(base / "outside" / "victim");
  std::string content;
  victim >> content;
  EXPECT_EQ(content, "keep");
  EXPECT_FALSE(fs::exists(base / "escaped"));
  // The two entries are the root and "outside"; a file that escaped under any name would make a
  // third.
  EXPECT_EQ(std::distance(fs::directory_iterator(base), fs::directory_iterator()), 2);

  // Names that merely look odd are fine.
  for (const std::string name : {"...", ".car", "car name (2).json", "ünïcödé", "a:b*?<>|"}) {
    SCOPED_TRACE(name);
    // Three dots form an ordinary name, unlike one or two, and a leading dot is refused only as
    // part of a reserved name.
    EXPECT_TRUE(DataFolder::WriteFile(name, "ok"));
    EXPECT_EQ(DataFolder::ReadFile(name), "ok");
  }
}

TEST_F(DataFolderTest, TheStoreFilesCannotBeOverwrittenOrDeletedByName) {
  fs::create_directories(root);
  // Written past DataFolder, which refuses this name; the root has to exist first, or the stream
  // would fail to open.
  std::ofstream(root / "prefs.sqlite") << "store";
  for (const char* name :
       {"prefs.sqlite", "prefs.sqlite-journal", "prefs.sqlite.damaged-20240101-120000"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(DataFolder::WriteFile(name, "car"));
    EXPECT_FALSE(DataFolder::Delete(name));
  }
  // Reading the store's file by name stays allowed; only changing it is refused.
  EXPECT_EQ(DataFolder::ReadFile("prefs.sqlite"), "store");
  // Beginning with the store's name is not enough to be refused, so this one is an ordinary file.
  EXPECT_TRUE(DataFolder::WriteFile("prefs.sqlite.json", "a car named so"));
}

}  // namespace
