// The back-ends as the command line installs them, through the real binary:
// a script's screenshot and world-point commands.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process with a script file and judges it from outside, by exit
// code, error output and the files it leaves. Each test gets its own temporary directory, which
// holds the script, the data directory, the captured errors and any screenshots, and is removed
// afterwards.
class BackendRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running at the same time out of each other's files.
    dir = fs::temp_directory_path() /
          ("kraylo-backend-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int Run(const std::string& args, const std::string& script, std::string& err) {
    // The stream is a temporary, closed at the end of this statement, so the script is fully on
    // disk before the program starts.
    std::ofstream(dir / "s.txt") << script;
    const std::string cmd = std::string(KRAYLO_BINARY) + " " + args + " --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "s.txt").string() +
                            " 2>" + (dir / "err").string();
    const int status = std::system(cmd.c_str());
    std::ifstream e(dir / "err");
    std::stringstream ss;
    ss << e.rdbuf();
    err = ss.str();
    // A child ended by a signal has no exit code; -1 keeps a crash apart from every real one.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
};

TEST_F(BackendRun, ScriptTakesScreenshotsOnTheOffscreenRenderer) {
  const fs::path shot = dir / "a.png";
  std::string err;
  ASSERT_EQ(Run("--headless --render --window 320x200",
                "frames 2\nwpress 0 0\nframes 1\nrelease\nscreenshot " + shot.string() + "\n", err),
            0)
      << err;
  ASSERT_TRUE(fs::exists(shot));
  std::ifstream png(shot, std::ios::binary);
  char head[24] = {};
  png.read(head, sizeof head);
  // The PNG header names the size: 320 x 200.
  EXPECT_EQ(std::string(head + 1, 3), "PNG");
  // Width and height are big-endian, and these are their two low bytes: 320 is 1 and 64. Without
  // the casts a byte such as 200 could turn negative where char is signed.
  EXPECT_EQ(static_cast<unsigned char>(head[18]) << 8 | static_cast<unsigned char>(head[19]), 320);
  EXPECT_EQ(static_cast<unsigned char>(head[22]) << 8 | static_cast<unsigned char>(head[23]), 200);
}

TEST_F(BackendRun, WithoutRenderAScreenshotIsABadLineThatSaysWhy) {
  std::string err;
  EXPECT_EQ(
      Run("--headless", "frames 1\nwpress 1 1\nscreenshot " + (dir / "b.png").string() + "\n", err),
      2);
  // The first two commands must pass without a renderer; only the screenshot, on the third line,
  // is refused.
  EXPECT_NE(err.find("line 3"), std::string::npos) << err;
  EXPECT_NE(err.find("--render"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir / "b.png"));
}

}  // namespace
