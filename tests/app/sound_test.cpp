// The sound as a player hears it, through the real binary: a headless run
// records the mix (--sound) while the first level is played, the next one
// paused, the sound muted, the scene reloaded and the sound let on again.
// What the recording holds is checked against the game's own clips, at the
// frames the game says it started them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/script_run.h"
#include "content/sounds.h"

namespace {

namespace fs = std::filesystem;

constexpr double kRate = game::Sounds::kSampleRate;
constexpr double kFrame = 1.0 / 60.0;  // the runs' --dt

std::string Read(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The samples of a recording, after checking it is what --sound promises.
std::vector<float> ReadWav(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_GE(bytes.size(), 44u);
  if (bytes.size() < 44) return {};
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(u16(20), 3) << "float samples";
  EXPECT_EQ(u16(22), 1) << "mono";
  EXPECT_EQ(u32(24), static_cast<std::uint32_t>(kRate));
  EXPECT_EQ(u32(40), bytes.size() - 44) << "the header counts every sample";
  std::vector<float> samples((bytes.size() - 44) / 4);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 4);
  return samples;
}

// The first sample a frame's sound lands on: frame 1 is the recording's first.
std::size_t SampleOf(int frame) {
  return static_cast<std::size_t>(std::max(0.0, (frame - 1) * kFrame * kRate));
}

float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float p = 0.0f;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

// How much of the recording from `at` on is the clip's first `length`
// samples: the best normalised correlation within a frame either way, 1 for
// the clip alone, near 0 for anything unlike it.
double Heard(const std::vector<float>& rec, std::size_t at, const std::vector<float>& clip,
             std::size_t length) {
  length = std::min(length, clip.size());
  const long slack = static_cast<long>(kFrame * kRate) + 2;
  double best = 0.0;
  for (long lag = -slack; lag <= slack; lag += 1) {
    const long start = static_cast<long>(at) + lag;
    if (start < 0 || static_cast<std::size_t>(start) + length > rec.size()) continue;
    double rc = 0.0, rr = 0.0, cc = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
      const double r = rec[static_cast<std::size_t>(start) + i], c = clip[i];
      rc += r * c;
      rr += r * r;
      cc += c * c;
    }
    if (rr > 0.0 && cc > 0.0) best = std::max(best, rc / std::sqrt(rr * cc));
  }
  return best;
}

struct Started {
  std::string clip;
  std::string source;
  int frame = 0;
};

std::vector<Started> Sounds(const nlohmann::json& dump) {
  std::vector<Started> out;
  for (const auto& s : dump["sounds"]) out.push_back({s["clip"], s["source"], s["frame"]});
  return out;
}

class SoundRun : public testing_support::ScriptRun {
 protected:
  SoundRun() : ScriptRun("kraylo-sound-") {}
};

TEST_F(SoundRun, CoinsFinishPauseAndMuteSoundAsTheyShould) {
  const fs::path solutions = fs::path(KRAYLO_SOURCE_DIR) / "tests/app/level_solutions";
  const std::string script = Read(solutions / "01.txt") + "dump " + Out("finished.json") +
                             "\nclick Canvas/FinishPanel/Next\nframes 30\n"
                             "click Canvas/TwoCanvas/pl/Launch\nframes 30\n"
                             "click Canvas/Pause\ndump " +
                             Out("paused.json") + "\nframes 60\nclick Canvas/SoundOn\ndump " +
                             Out("muted.json") +
                             "\nframes 30\nclick Canvas/Restart\nframes 60\ndump " +
                             Out("reloaded.json") + "\nclick Canvas/SoundOff\ndump " +
                             Out("unmuted.json") + "\nframes 60\ndump " + Out("end.json") + "\n";
  ASSERT_TRUE(Play(script, 3, "--sound " + Out("heard.wav"))) << Read(dir / "log.txt");
  const std::vector<float> heard = ReadWav(Out("heard.wav"));
  const auto end = Dump("end.json");
  ASSERT_EQ(heard.size(), SampleOf(end["frame"].get<int>() + 1)) << "a frame's time per frame";
  EXPECT_LE(Peak(heard, 0, heard.size()), 1.0f) << "the mix never clips";

  // Each coin and the finish, heard from the frame they were started on,
  // until the next sound of the same player cuts it off.
  const auto finished = Dump("finished.json");
  ASSERT_EQ(finished["store"]["level0stars"], 3) << "the first level was not passed";
  const std::vector<Started> started = Sounds(finished);
  int coins = 0, finishes = 0;
  for (std::size_t i = 0; i < started.size(); ++i) {
    const Started& s = started[i];
    if (s.clip != game::Sounds::kCoin && s.clip != game::Sounds::kFinish) continue;
    SCOPED_TRACE(s.clip + " at frame " + std::to_string(s.frame));
    (s.clip == game::Sounds::kCoin ? coins : finishes) += 1;
    // The loud start of the clip: its tail fades under the engine and the music.
    std::size_t length = static_cast<std::size_t>(0.15 * kRate);
    for (std::size_t j = i + 1; j < started.size(); ++j)
      if (started[j].source == s.source) {
        length = std::min(length, SampleOf(started[j].frame) - SampleOf(s.frame));
        break;
      }
    const auto& clip = game::Sounds::Get(s.clip)->data();
    const double now = Heard(heard, SampleOf(s.frame), clip, length);
    // And not before it was started: the check can tell a sound from none.
    const double before = Heard(heard, SampleOf(s.frame) - 20000, clip, length);
    EXPECT_GT(now, 0.6);
    EXPECT_LT(before, 0.3);
  }
  EXPECT_EQ(coins, 3) << "the level's three coins";
  EXPECT_EQ(finishes, 1);

  // Paused, nothing new sounds: the music alone, well under any effect.
  const int pausedAt = Dump("paused.json")["frame"];
  const int mutedAt = Dump("muted.json")["frame"];
  const int unmutedAt = Dump("unmuted.json")["frame"];
  for (const Started& s : Sounds(end)) {
    if (s.frame > pausedAt && s.frame < mutedAt) ADD_FAILURE() << s.clip << " at " << s.frame;
  }
  EXPECT_LT(Peak(heard, SampleOf(pausedAt + 1), SampleOf(mutedAt - 2)), 0.2f);
  EXPECT_GT(Peak(heard, SampleOf(pausedAt + 1), SampleOf(mutedAt - 2)), 0.05f) << "music plays";

  // Muted: silence, through the reload too, and the reloaded scene shows
  // the button that lets sound on again. Let on, the music comes back.
  EXPECT_EQ(Peak(heard, SampleOf(mutedAt + 1), SampleOf(unmutedAt - 2)), 0.0f);
  const auto reloaded = Dump("reloaded.json");
  EXPECT_TRUE(Shown(reloaded, "Canvas/SoundOff"));
  EXPECT_FALSE(Shown(reloaded, "Canvas/SoundOn"));
  EXPECT_GT(Peak(heard, SampleOf(unmutedAt + 1), heard.size()), 0.05f);
  EXPECT_TRUE(Shown(end, "Canvas/SoundOn"));
  int musicPlayers = 0;
  for (const auto& o : end["objects"]) musicPlayers += o["name"] == "Music" ? 1 : 0;
  EXPECT_EQ(musicPlayers, 1) << "one music for the run, through three scene loads";
}

TEST_F(SoundRun, TheBackKeyLeavesTheGameFromTheTitleOnly) {
  // A play scene opens its pause menu instead (the keys' own tests).
  struct Case {
    int scene;
    const char* key;
    bool quits;
  };
  for (const Case c : {Case{0, "escape", true}, Case{5, "escape", false}, Case{0, "a", false}}) {
    SCOPED_TRACE("scene " + std::to_string(c.scene) + " " + c.key);
    fs::remove(Out("after.json"));
    ASSERT_TRUE(
        Play(std::string("frames 5\nkey ") + c.key + "\nframes 5\ndump " + Out("after.json") + "\n",
             c.scene));
    EXPECT_EQ(fs::exists(Out("after.json")), !c.quits);
  }
}

}  // namespace
