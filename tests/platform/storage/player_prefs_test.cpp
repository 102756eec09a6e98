/*
 * Checks that key-value settings live in memory until a file is opened, go to that file while it
 * is open, and are still in it after it is closed. The store is reached through static calls, so
 * state would leak from one test to the next; the fixture closes the store on both sides of each
 * test and gives it a directory of its own. Debug's recorded lines serve as the check that
 * switching stores raised no complaint.
 */
#include "platform/storage/player_prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "platform/core/debug.h"
#include "platform/core/shared_state.h"

namespace {

namespace fs = std::filesystem;
using platform::Debug;
using platform::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id keeps parallel runs apart, and the counter keeps tests within one process
    // apart.
    dir = fs::temp_directory_path() /
          ("kraylo-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = dir / "prefs.sqlite";
    Debug::SetQuiet(true);
    Debug::Clear();
    PlayerPrefs::Close();
  }
  void TearDown() override {
    // Closed before the directory goes, so no open database file is pulled from under the store.
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  fs::path dir;
  fs::path file;
};

TEST_F(PlayerPrefsTest, BeforeAnythingIsOpenedValuesLiveInMemory) {
  ASSERT_NE(PlayerPrefs::Current(), nullptr);
  EXPECT_TRUE(PlayerPrefs::Current()->inMemory());
  PlayerPrefs::SetInt("coins", 3);
  PlayerPrefs::SetFloat("zStep", 0.25f);
  PlayerPrefs::SetString("url", "x");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("zStep"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("url"), "x");
  // The key holds an int, so asking for a string yields the fallback rather than "3".
  EXPECT_EQ(PlayerPrefs::GetString("coins", "fb"), "fb");
  PlayerPrefs::DeleteKey("coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 8), 8);
}

TEST_F(PlayerPrefsTest, OpenGoesToTheFileAndCloseLeavesItBehind) {
  PlayerPrefs::SetInt("coins", 1);  // in memory: not carried into the file
  PlayerPrefs::Open(file);
  EXPECT_FALSE(PlayerPrefs::Current()->inMemory());
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::SetInt("coins", 40);

  PlayerPrefs::Close();
  EXPECT_TRUE(PlayerPrefs::Current()->inMemory());
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));

  // Opening the same file twice in a row must not leave two connections
  // fighting over it.
  PlayerPrefs::Open(file);
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
  PlayerPrefs::SetInt("coins", 41);

  PlayerPrefs::UseInMemory();
  EXPECT_TRUE(PlayerPrefs::Current()->inMemory());
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 41);
  EXPECT_TRUE(Debug::Lines().empty());
}

TEST_F(PlayerPrefsTest, AFreshProgramRunStartsWithNoFileOpen) {
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("coins", 5);
  platform::SharedState::ProgramStart();
  EXPECT_TRUE(PlayerPrefs::Current()->inMemory());
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

}  // namespace
