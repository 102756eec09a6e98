// Runs the real binary, as a player's machine or CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own and the means to run the binary in a shell, feed it scripts
// and read back what it wrote. The process id and the test name in the folder's name keep tests
// that run at the same time apart.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("kraylo-run-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left; remove_all accepts a path
    // that does not exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Exit code of kraylo with args; stderr in err.
  int Run(const std::string& args, std::string* err = nullptr) {
    const fs::path errFile = dir / "stderr.txt";
    // The shell splits this line, so an argument with special characters has to bring its own
    // quotes. Standard error goes to a file that each run overwrites, and standard output is
    // dropped.
    const std::string cmd =
        std::string(KRAYLO_BINARY) + " " + args + " 2>" + errFile.string() + " >/dev/null";
    const int status = std::system(cmd.c_str());
    if (err) *err = Read(errFile);
    // A process ended by a signal has no exit code; -1 keeps a crash from passing for the 0 or 2
    // that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // binary starts.
    std::ofstream(dir / name) << text;
  }
  // Full path of a name in the test's folder, used both in arguments and inside script text. It
  // adds no quotes.
  std::string Q(const std::string& name) { return (dir / name).string(); }

  fs::path dir;
};

TEST_F(HeadlessRun, DumpHoldsEveryField) {
  ASSERT_EQ(
      Run("--headless --scene 0 --frames 60 --data-dir " + Q("data") + " --dump " + Q("out.json")),
      0);
  const auto d = nlohmann::json::parse(Read(dir / "out.json"));
  EXPECT_EQ(d["scene"], 0);
  EXPECT_EQ(d["frame"], 60);
  // Sixty steps of 1/60 s make one second, but the sum of rounded steps need not be exactly 1,
  // hence the tolerance.
  EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-6);
  EXPECT_EQ(d["timeScale"], 1.0);
  ASSERT_TRUE(d["objects"].is_array());
  ASSERT_FALSE(d["objects"].empty());
  for (const auto& o : d["objects"]) {
    for (const char* field :
         {"path", "name", "tag", "layer", "active", "position", "rotation", "scale", "components"})
      EXPECT_TRUE(o.contains(field)) << field << " missing in " << o.dump();
  }
  bool sawChild = false;
  for (const auto& o : d["objects"])
    if (o["path"] == "Heart/Pulse") sawChild = true;
  EXPECT_TRUE(sawChild);
  EXPECT_TRUE(d["store"].is_object());
  EXPECT_TRUE(d["files"].is_array());
  // The placeholder's routine beats every half second of game time.
  bool beat = false;
  for (const auto& line : d["log"])
    if (line == "beat 1") beat = true;
  EXPECT_TRUE(beat) << d["log"].dump();
}

// A developer begins the designed levels on level 3 without playing the two
// before it; without the option the next run goes on from the stored level.
TEST_F(HeadlessRun, TheLevelOptionBeginsTheDesignedLevelsOnThatLevel) {
  // All calls share one data folder, so each run begins with the level the one before it stored.
  // The order of the four checks below therefore matters.
  auto levelShown = [this](const std::string& extra) {
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a lambda returning a
    // string does not allow.
    EXPECT_EQ(Run("--headless --scene 3 --frames 3 --data-dir " + Q("data") + " --dump " +
                  Q("out.json") + extra),
              0);
    const auto d = nlohmann::json::parse(Read(dir / "out.json"));
    for (const auto& o : d["objects"])
      if (o["path"] == "Canvas/LevelNumber") return o.value("text", std::string());
    // Returned when the label is not in the dump, so the failed comparison says what was wrong.
    return std::string("no level label");
  };
  EXPECT_EQ(levelShown(""), "Lv. 1");
  EXPECT_EQ(levelShown(" --level 3"), "Lv. 3");
  EXPECT_EQ(levelShown(""), "Lv. 3") << "kept, as a played level would be";
  EXPECT_EQ(levelShown(" --level 1"), "Lv. 1");
}

TEST_F(HeadlessRun, BadScriptLineExitsTwoAndNamesTheLine) {
  Write("bad.txt", "frames 2\n\nfly 1 2\n");
  std::string err;
  EXPECT_EQ(Run("--headless --data-dir " + Q("data") + " --script " + Q("bad.txt"), &err), 2);
  EXPECT_NE(err.find("line 3"), std::string::npos) << err;
}

TEST_F(HeadlessRun, AScriptThatIsNoPlainFileExitsTwoAndSaysWhy) {
  fs::create_directories(dir / "folder");
  // One byte over the limit: 16 << 20 is 16777216 bytes, and the file has 16777217.
  Write("huge.txt", std::string((16u << 20) + 1, '#'));
  const struct {
    // /dev/zero can be opened and never ends, so it has to be refused for its kind; reading it to
    // find its length would not finish.
    std::string path, says;
  } cases[] = {
      {"/dev/zero", "not a plain file"},
      {(dir / "folder").string(), "not a plain file"},
      {(dir / "missing.txt").string(), "cannot read"},
      {(dir / "huge.txt").string(), "longer than 16 MB"},
  };
  for (const auto& c : cases) {
    std::string err;
    // The single quotes are for the shell that Run goes through.
    EXPECT_EQ(Run("--headless --data-dir " + Q("data") + " --script '" + c.path + "'", &err), 2)
        << c.path;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

TEST_F(HeadlessRun, ClickOnAMissingInterfaceObjectExitsTwoAndSaysWhy) {
  // The line is well formed, so only looking the object up in the scene can show that it is
  // missing.
  Write("ui.txt", "frames 1\nclick Canvas/No Such Button\n");
  std::string err;
  EXPECT_EQ(Run("--headless --data-dir " + Q("data") + " --script " + Q("ui.txt"), &err), 2);
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  EXPECT_NE(err.find("Canvas/No Such Button"), std::string::npos) << err;
  EXPECT_NE(err.find("no interface object"), std::string::npos) << err;
}

TEST_F(HeadlessRun, BadArgumentExitsTwo) {
  std::string err;
  EXPECT_EQ(Run("--headless --frames lots", &err), 2);
  EXPECT_NE(err.find("--frames"), std::string::npos) << err;
  // Unlike "lots", 99 reads as a number; it is refused as a scene, and the error must repeat it.
  EXPECT_EQ(Run("--headless --scene 99 --data-dir " + Q("data"), &err), 2);
  EXPECT_NE(err.find("99"), std::string::npos) << err;
}

// The script's own frames and --frames do not add up; the larger decides. A script of 10 + 5 = 15
// frames with --frames 30 ends at 30, and one of 40 frames ends at 40.
TEST_F(HeadlessRun, ScriptAndFramesRunToTheLaterEnd) {
  Write("s.txt", "frames 10\ndump " + Q("mid.json") + "\nframes 5\n");
  ASSERT_EQ(Run("--headless --data-dir " + Q("data") + " --script " + Q("s.txt") +
                " --frames 30 --dump " + Q("end.json")),
            0);
  // A dump command takes the state at its place in the script, after 10 frames, while --dump
  // writes the state at the end.
  EXPECT_EQ(nlohmann::json::parse(Read(dir / "mid.json"))["frame"], 10);
  EXPECT_EQ(nlohmann::json::parse(Read(dir / "end.json"))["frame"], 30);
  Write("long.txt", "frames 40\n");
  ASSERT_EQ(Run("--headless --data-dir " + Q("data") + " --script " + Q("long.txt") +
                " --frames 30 --dump " + Q("long.json")),
            0);
  EXPECT_EQ(nlohmann::json::parse(Read(dir / "long.json"))["frame"], 40);
}

TEST_F(HeadlessRun, TheSameRunTwiceGivesTheSameDump) {
  Write("s.txt",
        "frames 20\npress 100 100\nframes 3\nmove 120 110\nframes 3\nrelease\nframes 10\n");
  for (const char* name : {"a.json", "b.json"}) {
    // The first run leaves a store behind, and starting from it could change the second dump. The
    // script lies outside this folder and stays.
    fs::remove_all(dir / "data");
    ASSERT_EQ(Run("--headless --seed 3 --data-dir " + Q("data") + " --script " + Q("s.txt") +
                  " --dump " + Q(name)),
              0);
  }
  // The raw text is compared, so even a different order of fields or objects would fail.
  EXPECT_EQ(Read(dir / "a.json"), Read(dir / "b.json"));
}

}  // namespace
