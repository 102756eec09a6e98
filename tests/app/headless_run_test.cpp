// Runs the real binary, as a player's machine or CI would (the showcase,
// which only the tests have, runs in this process).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app.h"
#include "common/placeholder_scene.h"
#include "platform/render/texture2d.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own, and the scripts, dumps, icons and player data it makes go
// there. Most tests write a script, start the binary through a shell with Run, then judge it by
// its exit code, its stderr text and the JSON it dumped. The data folder is a subfolder that
// successive runs of one test share, so a later run sees what an earlier one stored unless the
// test deletes it first. Several tests depend on that order of runs.
class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id together with the test name keeps tests that run at the same time out of each
    // other's folders.
    dir = fs::temp_directory_path() /
          ("kraylo-run-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process that died before TearDown may have left a folder under the same name, and old data
    // would change what the run does.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Exit code of kraylo with args; stderr in err.
  int Run(const std::string& args, std::string* err = nullptr) {
    // It lies beside the data folder, not inside it, so comparing the data folder before and after
    // a run doesn't pick it up. Each run overwrites it.
    const fs::path errFile = dir / "stderr.txt";
    // The arguments reach the shell as they stand, so a caller must quote whatever the shell would
    // split or expand.
    const std::string cmd =
        std::string(KRAYLO_BINARY) + " " + args + " 2>" + errFile.string() + " >/dev/null";
    // system() returns a wait status, not an exit code, so it has to be unpacked. A shell that did
    // not exit normally gives -1, which matches no code the tests expect.
    const int status = std::system(cmd.c_str());
    if (err) *err = Read(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A file that cannot be opened reads as an empty string; parsing that as JSON throws, so a
  // missing dump still fails the test.
  static std::string Read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a run
    // can look for it.
    std::ofstream(dir / name) << text;
  }
  std::string Q(const std::string& name) { return (dir / name).string(); }

  fs::path dir;
};

TEST_F(HeadlessRun, DumpHoldsEveryField) {
  // The scene is registered in this process only, so this test calls app::Run directly rather than
  // starting the binary. Registration comes first because it yields the number passed to --scene.
  const int scene = game::RegisterPlaceholderScene();
  ASSERT_EQ(app::Run({"--headless", "--scene", std::to_string(scene), "--frames", "60",
                      "--data-dir", Q("data"), "--dump", Q("out.json")}),
            0);
  const auto d = nlohmann::json::parse(Read(dir / "out.json"));
  EXPECT_EQ(d["scene"], scene);
  EXPECT_EQ(d["frame"], 60);
  // Sixty frames make one second, so a headless frame lasts 1/60 s whatever the real clock says;
  // the tolerance takes up rounding.
  EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-6);
  EXPECT_EQ(d["timeScale"], 1.0);
  ASSERT_TRUE(d["objects"].is_array());
  // With an empty list the field checks below would pass without checking anything.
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
  // The calls share one data folder, so their order matters: each starts from the level the call
  // before it left. `extra` follows the dump path directly and so must begin with a space.
  auto levelShown = [this](const std::string& extra) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and would not compile in a
    // lambda that returns a string.
    EXPECT_EQ(Run("--headless --scene 3 --frames 3 --data-dir " + Q("data") + " --dump " +
                  Q("out.json") + extra),
              0);
    const auto d = nlohmann::json::parse(Read(dir / "out.json"));
    for (const auto& o : d["objects"])
      if (o["path"] == "Canvas/LevelNumber") return o.value("text", std::string());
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
  // 16 * 1048576 + 1 bytes: a single byte over the limit.
  Write("huge.txt", std::string((16u << 20) + 1, '#'));
  const struct {
    std::string path, says;
  } cases[] = {
      {"/dev/zero", "not a plain file"},
      {(dir / "folder").string(), "not a plain file"},
      {(dir / "missing.txt").string(), "cannot read"},
      {(dir / "huge.txt").string(), "longer than 16 MB"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(Run("--headless --data-dir " + Q("data") + " --script '" + c.path + "'", &err), 2)
        << c.path;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

TEST_F(HeadlessRun, ClickOnAMissingInterfaceObjectExitsTwoAndSaysWhy) {
  Write("ui.txt", "frames 1\nclick Canvas/No Such Button\n");
  std::string err;
  EXPECT_EQ(Run("--headless --data-dir " + Q("data") + " --script " + Q("ui.txt"), &err), 2);
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  EXPECT_NE(err.find("Canvas/No Such Button"), std::string::npos) << err;
  EXPECT_NE(err.find("no interface object"), std::string::npos) << err;
}

// Every file under `folder` with its bytes: what a run left there.
std::map<std::string, std::string> Files(const fs::path& folder) {
  // Folders are entered with empty bytes, so even a new empty folder shows up as a change. A
  // folder that does not exist gives an empty map.
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(folder, ec)) {
    std::ifstream f(e.path(), std::ios::binary);
    std::stringstream bytes;
    if (e.is_regular_file()) bytes << f.rdbuf();
    files[fs::relative(e.path(), folder).string()] = bytes.str();
  }
  return files;
}

// The names of the files that differ between two looks at a folder.
std::string Changed(const std::map<std::string, std::string>& before,
                    const std::map<std::string, std::string>& after) {
  // Empty means the two looks are identical. If "a" was replaced by "b", the result is "b a (gone)
  // ".
  std::string changed;
  for (const auto& [name, bytes] : after)
    if (auto it = before.find(name); it == before.end() || it->second != bytes)
      changed += name + " ";
  for (const auto& [name, bytes] : before)
    if (!after.count(name)) changed += name + " (gone) ";
  return changed;
}

// A run refused for any of its arguments stops with exit code 2 and a
// message that names the argument, quoting at most 200 bytes of it, before
// it has written anything: the data folder is as it was, byte for byte.
TEST_F(HeadlessRun, ABadArgumentExitsTwoAndChangesNothing) {
  // Stores level 2 first, so that a refused run which had already stored its --level 7 would show
  // up as a changed file.
  ASSERT_EQ(Run("--headless --scene 3 --frames 2 --level 2 --data-dir " + Q("data")), 0);
  const auto before = Files(dir / "data");
  ASSERT_FALSE(before.empty());
  // About 15 MB stays under the script size limit, so the refusal comes from the line itself: the
  // final x spoils the number.
  Write("long.txt", "frames " + std::string(15u << 20, '1') + "x\n");
  Write("file", "not a folder");
  // Linux caps a single argument at 128 KiB, and the shell receives the whole command as one
  // argument, so 100000 bytes still gets through.
  const std::string huge(100000, 'z');
  // The valid --level 7 stands before the bad argument in some cases and after it in another, so
  // the refusal may not depend on the order.
  const struct {
    std::string args, says;
  } cases[] = {
      {"--frames lots", "--frames needs a number of frames (0 or more), got 'lots'"},
      {"--scene 99", "--scene 99: no such scene (the scenes are 0, 1, 2, 3, 4 and 5)"},
      {"--scene 6 --level 7", "--scene 6: no such scene (the scenes are 0, 1, 2, 3, 4 and 5)"},
      {"--level 7 --scene 7", "--scene 7: no such scene"},
      {"--level 0", "--level needs a level number (1 to 999), got '0'"},
      {"--level 7 --date 2027-02-30",
       "--date needs a day of the calendar as YYYY-MM-DD, got '2027-02-30'"},
      {"--level 7 --bogus", "unknown argument '--bogus'"},
      {"--level 7 --" + huge, "unknown argument '--zzz"},
      {"--level 7 --script " + Q("long.txt"), "frames needs a whole number of frames ('frames 111"},
      {"--level 7 --script " + Q("missing.txt"), "cannot read the script file"},
      {"--level 7 --dump " + Q("none/out.json"), "there is no folder"},
      {"--level 7 --screenshot " + Q("data"), "--screenshot '" + Q("data") + "': is a folder"},
      {"--level 7 --log " + Q("none/log.txt"), "--log '" + Q("none/log.txt") + "': there is no"},
      {"--level 7 --sound " + Q("data"), "--sound '" + Q("data") + "': is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.substr(0, 200));
    std::string err;
    EXPECT_EQ(Run("--headless --data-dir " + Q("data") + " " + c.args, &err), 2);
    EXPECT_NE(err.find(c.says), std::string::npos) << err.substr(0, 2000);
    const std::string first = err.substr(0, err.find('\n'));
    EXPECT_LT(first.size(), 400u) << "the message quotes at most 200 bytes of what it refuses";
    EXPECT_EQ(Changed(before, Files(dir / "data")), "") << "the data folder is as it was";
  }
  // A long refusal says how long what it cut is.
  std::string err;
  EXPECT_EQ(Run("--headless --data-dir " + Q("data") + " --script " + Q("long.txt"), &err), 2);
  // "frames " is 7 bytes, the ones are 15 * 1048576 and the x is 1, which gives the 8 added here;
  // the line break is not counted.
  EXPECT_NE(err.find("...' (" + std::to_string((15u << 20) + 8) + " bytes)"), std::string::npos)
      << err.substr(0, 400);
  // A data folder that is a file is refused, and the file kept.
  EXPECT_EQ(Run("--headless --data-dir " + Q("file"), &err), 2);
  EXPECT_NE(err.find("--data-dir '" + Q("file") + "': not a folder"), std::string::npos) << err;
  EXPECT_EQ(Read(dir / "file"), "not a folder");
}

TEST_F(HeadlessRun, ScriptAndFramesRunToTheLaterEnd) {
  // The script ends at frame 15, so --frames 30 decides the end; the dump in the middle is still
  // taken at frame 10.
  Write("s.txt", "frames 10\ndump " + Q("mid.json") + "\nframes 5\n");
  ASSERT_EQ(Run("--headless --data-dir " + Q("data") + " --script " + Q("s.txt") +
                " --frames 30 --dump " + Q("end.json")),
            0);
  EXPECT_EQ(nlohmann::json::parse(Read(dir / "mid.json"))["frame"], 10);
  EXPECT_EQ(nlohmann::json::parse(Read(dir / "end.json"))["frame"], 30);
  // Now the other way round: the script's 40 frames outlast --frames 30.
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
    // Whatever the first run stored would otherwise be input to the second, and the two would not
    // start alike.
    fs::remove_all(dir / "data");
    ASSERT_EQ(Run("--headless --seed 3 --data-dir " + Q("data") + " --script " + Q("s.txt") +
                  " --dump " + Q(name)),
              0);
  }
  // Compared as text, so the order of the objects and the way numbers are written must repeat as
  // well.
  EXPECT_EQ(Read(dir / "a.json"), Read(dir / "b.json"));
}

// The desktop's icon comes from the game itself: a PNG of the size asked,
// a rounded square (its corners left clear) with the car drawn on it.
TEST_F(HeadlessRun, WritesItsIconAtTheSizeAsked) {
  for (const int size : {16, 48, 256}) {
    const std::string file = "icon" + std::to_string(size) + ".png";
    ASSERT_EQ(Run("--write-icon " + Q(file) + " " + std::to_string(size)), 0) << size;
    // Starts at 1 by 1, so the sizes checked below can only have come from the PNG.
    platform::Texture2D icon(1, 1);
    ASSERT_TRUE(icon.LoadImage(Read(dir / file))) << size;
    EXPECT_EQ(icon.width(), size);
    EXPECT_EQ(icon.height(), size);
    EXPECT_EQ(icon.GetPixel32(0, 0).a, 0) << "a corner of size " << size;
    // Middle column, a tenth of the height in from the far end of y: for 256 that is x 128, y 230;
    // for 16 it is x 8, y 14.
    EXPECT_EQ(icon.GetPixel32(size / 2, size - 1 - size / 10).a, 255) << "the sky of size " << size;
  }
  std::string err;
  EXPECT_EQ(Run("--write-icon " + Q("none/icon.png") + " 64", &err), 2);
  EXPECT_NE(err.find("--write-icon"), std::string::npos) << err;
  // The refused run must not have created the missing folder on its way.
  EXPECT_FALSE(fs::exists(dir / "none"));
}

}  // namespace
