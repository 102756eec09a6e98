// The real game killed outright (SIGKILL, no chance to tidy up) at random
// moments of a run: finishing the first level, and buying a wheel design
// and keeping a car in the garage. After each kill the game starts again on
// the same data folder without an error, every stored value is the one from
// before an event or the one after it, and playing the run again from there
// pays nothing twice and loses nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

const fs::path kSolutions = fs::path(KRAYLO_SOURCE_DIR) / "tests/app/level_solutions";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
// The sanitizer build runs several times slower: fewer moments keep it in time.
constexpr int kMoments = kSanitized ? 10 : 30;
// Kills that must land inside a run; past kMoments, moments keep being
// drawn, up to three times as many, until that many have. A loaded machine runs some copies
// faster than the one that was timed, so a fixed count of moments could see
// most of them fall after the run had ended.
constexpr int kKillsWanted = kMoments / 2;
constexpr unsigned kSeed = 20270102;

// The first level: three coins on the way, 45 for its three stars.
constexpr int kLevelCoins = 3;
constexpr int kStarCoins = 45;
// What the missions a replay can pass pay, by their number.
const std::map<int, int> kMissionRewards = {{0, 50}, {1, 50}};

// The shop: design 2 (wheel id 3) costs 120, bought from coins kept before.
constexpr int kStored = 200;
constexpr int kPrice = 120;
const std::string kItem = "Canvas/ShopWindow/Items/Viewport/Content/Wheels/2";

std::string Read(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The game, started as a child of the test with its output thrown away.
pid_t Start(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(KRAYLO_BINARY));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, KRAYLO_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

bool ExitedZero(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int Coins(const json& store) {
  return store.contains("coins") ? store["coins"].get<int>() : 0;
}

// What the missions passed between two stores paid.
int MissionsPaid(const json& before, const json& after) {
  int paid = 0;
  for (int id = 0; id < 10; ++id) {
    const std::string key = "mission" + std::to_string(id);
    const bool was = before.contains(key) && before[key] == "passed";
    const bool is = after.contains(key) && after[key] == "passed";
    if (!is || was) continue;
    const auto reward = kMissionRewards.find(id);
    EXPECT_NE(reward, kMissionRewards.end()) << key << " passed on a replay of this run";
    if (reward != kMissionRewards.end()) paid += reward->second;
  }
  return paid;
}

// One run played, killed at moments and played again. `Prepare` fills a
// fresh data folder, `Consistent` judges the store a kill left (the store
// and the data-folder files of the next start's dump), `Replayed` the end
// of a replay from there.
struct KilledRun {
  std::string name;
  int scene;
  std::string script;
  std::function<void(const fs::path&)> prepare;
  // The store `prepare` leaves, from which the unkilled run ends as a replay would.
  json initial;
  std::function<void(const json& dump)> consistent;
  // The script played again from the state a kill left.
  std::function<std::string(const json& killed)> replay;
  std::function<void(const json& killed, const json& end)> replayed;
  // A short name of the state a kill left, to show how the kills fell.
  std::function<std::string(const json& killed)> state;
};

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("kraylo-kill-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path Data() const { return dir / "data"; }

  // The arguments of a headless run of `scene` on the data folder.
  std::vector<std::string> Args(int scene, const std::string& script, const std::string& log,
                                const std::vector<std::string>& more = {}) {
    const fs::path file = dir / (log + ".txt");
    std::ofstream(file) << script;
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     std::to_string(scene),
                                     "--window",
                                     "1280x720",
                                     "--data-dir",
                                     Data().string(),
                                     "--script",
                                     file.string(),
                                     "--log",
                                     (dir / (log + ".log")).string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  // Plays `script` to its end; its exit status.
  int Play(int scene, const std::string& script, const std::string& log,
           const std::vector<std::string>& more = {}) {
    const pid_t pid = Start(Args(scene, script, log, more));
    if (pid < 0) return -1;
    return Wait(pid);
  }

  // The next start after a kill: a few frames of the showcase, which pays
  // nothing on its own, and the dump of what it found.
  json Restart() {
    const std::string out = (dir / "check.json").string();
    fs::remove(out);  // a run that writes none must not pass on the last one's
    const int status = Play(0, "frames 3\ndump " + out + "\n", "check");
    EXPECT_TRUE(ExitedZero(status)) << "the start after a kill, status " << status << "\n"
                                    << Read(dir / "check.log");
    if (!fs::exists(out)) return json::object();
    json dump = json::parse(std::ifstream(out));
    for (const auto& line : dump["log"]) {
      const std::string text = line.get<std::string>();
      EXPECT_EQ(text.find("error: "), std::string::npos) << text;
      EXPECT_EQ(text.find("damaged"), std::string::npos) << text;
    }
    return dump;
  }

  void KillAtRandomMoments(const KilledRun& run) {
    // An unkilled run first: its wall time spreads the moments.
    run.prepare(Data());
    // The store and the folder watched as it runs: most of a run is starting
    // and stopping, so half the moments fall where the writes were seen.
    const auto begun = Clock::now();
    const pid_t unkilled = Start(Args(run.scene, run.script, "whole"));
    ASSERT_GT(unkilled, 0);
    const fs::path store = Data() / platform::DataFolder::kPrefsFileName;
    auto stamp = [&] {
      std::error_code ec;
      const auto data = fs::last_write_time(Data(), ec);
      const auto prefs = fs::last_write_time(store, ec);
      return std::make_pair(data, ec ? fs::file_time_type{} : prefs);
    };
    std::vector<double> changes;
    int status = 0;
    for (auto seen = stamp(); ::waitpid(unkilled, &status, WNOHANG) == 0;) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      if (const auto now = stamp(); now != seen) {
        seen = now;
        changes.push_back(std::chrono::duration<double>(Clock::now() - begun).count());
      }
    }
    ASSERT_TRUE(ExitedZero(status)) << Read(dir / "whole.log");
    const double wall = std::chrono::duration<double>(Clock::now() - begun).count();
    ASSERT_FALSE(changes.empty()) << "the run wrote nothing";
    const json whole = Restart();
    run.consistent(whole);
    run.replayed(run.initial, whole.value("store", json::object()));
    ASSERT_FALSE(HasFailure()) << "the unkilled run";

    std::mt19937 random(kSeed);
    std::uniform_real_distribution<double> anywhere(0.0, wall);
    std::uniform_int_distribution<std::size_t> change(0, changes.size() - 1);
    std::uniform_real_distribution<double> near(-0.0015, 0.0005);
    int killed = 0;
    int survived = 0;
    std::map<std::string, int> states;
    int moments = 0;
    for (; (moments < kMoments || killed < kKillsWanted) && moments < 3 * kMoments; ++moments) {
      const double at =
          moments % 2 ? std::max(0.0, changes[change(random)] + near(random)) : anywhere(random);
      SCOPED_TRACE(run.name + ": killed " + std::to_string(at) + " s into a run of " +
                   std::to_string(wall) + " s");
      fs::remove_all(Data());
      run.prepare(Data());
      const pid_t pid = Start(Args(run.scene, run.script, "killed"));
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(std::chrono::duration<double>(at));
      ::kill(pid, SIGKILL);
      if (!WIFSIGNALED(Wait(pid))) continue;  // it ended before the moment came
      ++killed;
      const int failures = FailedParts();
      const json state = Restart();
      run.consistent(state);
      const json store = state.value("store", json::object());
      ++states[run.state(store)];
      const std::string end = (dir / "end.json").string();
      fs::remove(end);
      ASSERT_TRUE(ExitedZero(
          Play(run.scene, run.replay(store) + "dump " + end + "\n", "replay", {"--level", "1"})))
          << Read(dir / "replay.log");
      run.replayed(store, json::parse(std::ifstream(end))["store"]);
      if (FailedParts() == failures) ++survived;
    }
    std::printf(
        "%s: %d kills, %d survived whole (%d moments, run of %.3f s, %zu writes seen); left:",
        run.name.c_str(), killed, survived, moments, wall, changes.size());
    for (const auto& [name, count] : states) std::printf(" %s x%d", name.c_str(), count);
    std::printf("\n");
    EXPECT_GE(killed, kKillsWanted) << "few moments fell inside the run";
  }

  // Failures recorded so far in this test, to tell which kills it survived.
  static int FailedParts() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  }

  fs::path dir;
};

void StoreCoins(const fs::path& data, int coins) {
  fs::create_directories(data);
  platform::PlayerPrefs::Open(data / platform::DataFolder::kPrefsFileName);
  platform::PlayerPrefs::SetInt("coins", coins);
  platform::PlayerPrefs::Close();
}

TEST_F(KillTest, FinishingTheFirstLevelPaysItsStarsOnceWhereverItIsKilled) {
  const std::string solution = Read(kSolutions / "01.txt") + "\nframes 30\n";
  KillAtRandomMoments({
      .name = "level 1 finished",
      .scene = 3,
      .script = solution,
      .prepare = [](const fs::path& data) { fs::create_directories(data); },
      .initial = json::object(),
      .consistent =
          [](const json& dump) {
            const json store = dump.value("store", json::object());
            const int coins = Coins(store);
            if (store.contains("level0stars")) {
              EXPECT_EQ(store["level0stars"], 3);
              EXPECT_GE(coins, kStarCoins);
              EXPECT_LE(coins, kStarCoins + kLevelCoins) << "stars come with their coins";
            } else {
              EXPECT_GE(coins, 0);
              EXPECT_LE(coins, kLevelCoins) << "no coins for stars not kept";
            }
          },
      .replay = [solution](const json&) { return solution; },
      .replayed =
          [](const json& killed, const json& end) {
            // The replay picks the level's coins up again; the stars pay
            // only where the kill left none.
            const int stars = killed.contains("level0stars") ? 0 : kStarCoins;
            EXPECT_EQ(end["level0stars"], 3);
            EXPECT_EQ(Coins(end), Coins(killed) + kLevelCoins + stars + MissionsPaid(killed, end))
                << killed.dump() << "\n"
                << end.dump();
          },
      .state =
          [](const json& killed) {
            return std::string(killed.contains("level0stars") ? "stars" : "no-stars") + "/" +
                   std::to_string(Coins(killed)) + "-coins";
          },
  });
}

TEST_F(KillTest, ABoughtDesignAndAKeptCarComeThroughAKillWhole) {
  // A car of two strokes on two wheels, kept in the garage, then the design bought.
  const std::string solution = Read(kSolutions / "01.txt");
  const std::string car = solution.substr(0, solution.find("click Canvas/TwoCanvas/pl/Launch"));
  const std::string save =
      "click Canvas/TwoCanvas/clr/Save\nframes 3\nclick Canvas/SaveWindow/SaveConfirm\nframes "
      "3\nclick Canvas/SaveWindow/Close\nframes 3\n";
  const std::string shop = "click Canvas/TwoCanvas/Shop\nframes 30\n";
  const std::string buy = "click " + kItem + "/zamok/Buy\nframes 30\n";
  auto listed = [](const json& store) {
    std::vector<std::string> cars;
    std::istringstream list(store.value("savedCars", std::string()));
    for (std::string name; std::getline(list, name, '|');)
      if (!name.empty()) cars.push_back(name);
    return cars;
  };
  KillAtRandomMoments({
      .name = "design bought, car kept",
      .scene = 3,
      .script = car + save + shop + buy,
      .prepare = [](const fs::path& data) { StoreCoins(data, kStored); },
      .initial = {{"coins", kStored}},
      .consistent =
          [listed](const json& dump) {
            const json store = dump.value("store", json::object());
            const bool owned = store.contains("tr_3");
            EXPECT_EQ(Coins(store), owned ? kStored - kPrice : kStored)
                << "owned if and only if paid: " << store.dump();
            EXPECT_EQ(store.value("wheelsCount", 0), owned ? 1 : 0) << store.dump();
            const json files = dump.value("files", json::array());
            auto has = [&files](const std::string& f) {
              for (const auto& x : files)
                if (x == f) return true;
              return false;
            };
            for (const std::string& name : listed(store)) {
              EXPECT_TRUE(has(name + "_car.wh")) << name << " listed without its car file";
              EXPECT_TRUE(has(name + "_wheels.wh")) << name << " listed without its wheel file";
            }
          },
      .replay =
          [car, save, shop, buy](const json& killed) {
            // An owned design has no price left to press.
            return car + save + shop + (killed.contains("tr_3") ? "" : buy);
          },
      .replayed =
          [listed](const json& killed, const json& end) {
            EXPECT_EQ(end["tr_3"], 3);
            EXPECT_EQ(end["wheelsCount"], 1);
            EXPECT_EQ(Coins(end), kStored - kPrice + MissionsPaid(killed, end)) << end.dump();
            EXPECT_EQ(listed(end).size(), listed(killed).size() + 1) << "one more car kept";
          },
      .state =
          [listed](const json& killed) {
            return std::string(killed.contains("tr_3") ? "owned" : "not-owned") + "/" +
                   std::to_string(listed(killed).size()) + "-cars";
          },
  });
}

// A kill in the first milliseconds of a first start found an empty store
// file, which the next start must take for one whose values were lost (it
// moved it aside as damaged). Watched as it is made, the store only ever
// arrives whole at its place: moved there, never created there empty.
TEST_F(KillTest, AFirstStartNeverLeavesAnEmptyStoreAtItsPlace) {
  fs::create_directories(Data());
  const int watch = ::inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, Data().c_str(), IN_CREATE | IN_MOVED_TO), 0);
  ASSERT_TRUE(ExitedZero(Play(3, "frames 3\n", "first"))) << Read(dir / "first.log");

  const std::string store(platform::DataFolder::kPrefsFileName);
  bool created = false;
  bool moved = false;
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(at);
      if (e->len > 0 && store == e->name) {
        created = created || (e->mask & IN_CREATE) != 0;
        moved = moved || (e->mask & IN_MOVED_TO) != 0;
      }
      at += sizeof(inotify_event) + e->len;
    }
  }
  ::close(watch);
  EXPECT_TRUE(moved) << "the store is moved to its place once made";
  EXPECT_FALSE(created) << "the store was created empty at its place";
  EXPECT_TRUE(fs::exists(Data() / store));
}

}  // namespace
