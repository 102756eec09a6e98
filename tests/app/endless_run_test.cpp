// Endless runs as a player plays them, through the real binary: a car is
// drawn and launched, a road is drawn ahead of it through the pieces, and
// the run ends on spikes; a car that cannot move ends by the countdown.
// Headless runs keep the default random seed, so the pieces come the same
// way every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/script_run.h"

namespace {

class EndlessRun : public testing_support::ScriptRun {
 protected:
  EndlessRun() : ScriptRun("kraylo-endless-") {}

  static std::string TextOf(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json* o = Object(dump, path);
    return o && o->contains("text") ? (*o)["text"].get<std::string>() : "";
  }

  static std::string Launch() { return "click Canvas/TwoCanvas/pl/Launch\nframes 5\n"; }

  // One road held down along `path` (world points, left to right): the
  // pointer runs ahead of the car but stays on the screen, about 14 units
  // ahead of where the car (launched at 9.75 units a second) has got to.
  // `dumpAt` frames in, the state goes to `dump`.
  static std::string Road(const std::vector<std::pair<float, float>>& path, int frames, float carX,
                          int dumpAt, const std::string& dump) {
    auto heightAt = [&path](float x) {
      if (x <= path.front().first) return path.front().second;
      for (std::size_t i = 1; i < path.size(); ++i)
        if (x <= path[i].first)
          return path[i - 1].second + (path[i].second - path[i - 1].second) *
                                          (x - path[i - 1].first) /
                                          (path[i].first - path[i - 1].first);
      return path.back().second;
    };
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(3);
    float x = path.front().first;
    s << "wpress " << x << " " << heightAt(x) << "\nframes 1\n";
    for (int k = 0; k < frames; ++k) {
      carX += 9.75f / 60.0f;
      x = std::min({x + 0.3f, carX + 14.0f, path.back().first});
      s << "wmove " << x << " " << heightAt(x) << "\nframes 1\n";
      if (k == dumpAt) s << "dump " << dump << "\n";
    }
    s << "release\nframes 2\n";
    return s.str();
  }
};

TEST_F(EndlessRun, ARoadThroughTheGatesScoresAndTheRunEndsOnSpikes) {
  // The pad ends under the second gate, whose floor stands higher: a ramp
  // up to it, then level past the saws, then up into the hanging spikes of
  // the piece that comes at about 155.
  const std::vector<std::pair<float, float>> path = {
      {30, -2.45f}, {38, -1.15f}, {140, -1.15f}, {150, 0.3f}, {600, 0.3f}};
  ASSERT_TRUE(Play(TwoStrokeBody() + Drop(-1.6f, -1.3f) + Drop(1.6f, -1.3f) + Launch() +
                   "frames 60\n" + Road(path, 1150, 3.3f, 900, Out("running.json")) +
                   "frames 300\ndump " + Out("over.json") + "\n"))
      << (dir / "log.txt");

  const auto running = Dump("running.json");
  const int score = std::stoi(TextOf(running, "Canvas/Score"));
  EXPECT_GE(score, 3) << "the gates on the way, by the road and by the car";
  EXPECT_EQ(TextOf(running, "Canvas/Best"), "Best:" + std::to_string(score));
  EXPECT_EQ(running["store"]["bestscore"], score) << "stored the moment it was beaten";
  EXPECT_FALSE(Shown(running, "Canvas/GameOver"));
  // Plain gates at first, hazards since.
  bool hazard = false;
  for (const auto& o : running["objects"]) hazard = hazard || o["tag"] == "Pipe";
  EXPECT_TRUE(hazard);

  const auto over = Dump("over.json");
  EXPECT_TRUE(Shown(over, "Canvas/GameOver"));
  EXPECT_TRUE(Shown(over, "Canvas/GameOver/Reload"));
  // The coins picked up in the gaps on the way, all of them this run's.
  const int coins = over["store"]["coins"];
  EXPECT_GT(coins, 0);
  EXPECT_EQ(TextOf(over, "Canvas/GameOver/Coins"), std::to_string(coins));
  const int final = std::stoi(TextOf(over, "Canvas/Score"));
  EXPECT_GE(final, score);
  EXPECT_EQ(over["store"]["bestscore"], final);
  // Spikes ended it: they take themselves away once they have; the catcher
  // below did not.
  int spent = 0;
  for (const auto& o : over["objects"]) {
    const std::string path = o["path"];
    if (path.size() > 7 && path.substr(path.size() - 7) == "/Spikes") {
      const auto& c = o["components"];
      spent += std::find(c.begin(), c.end(), "Enemy_ONE") == c.end();
    }
  }
  EXPECT_EQ(spent, 1);
  const nlohmann::json* car = Object(over, "Car");
  ASSERT_NE(car, nullptr);
  EXPECT_GT((*car)["position"][1].get<double>(), -5.0) << "ended up there, not fallen";
}

TEST_F(EndlessRun, ACarThatCannotMoveEndsByTheCountdown) {
  // Both wheels on the roof: the body lies on the pad and the wheels spin in the air.
  ASSERT_TRUE(Play(TwoStrokeBody() + Drop(-1.0f, 1.3f) + Drop(1.0f, 1.3f) + Launch() +
                   "frames 75\ndump " + Out("before.json") + "\nframes 30\ndump " +
                   Out("counting.json") + "\nframes 240\ndump " + Out("over.json") + "\n"));
  // The launch took five frames; 1.5 s of game time later the check begins.
  EXPECT_FALSE(Shown(Dump("before.json"), "Canvas/Countdown"));
  const auto counting = Dump("counting.json");
  EXPECT_TRUE(Shown(counting, "Canvas/Countdown"));
  EXPECT_FALSE(Shown(counting, "Canvas/GameOver"));
  const auto over = Dump("over.json");
  EXPECT_TRUE(Shown(over, "Canvas/GameOver"));
  EXPECT_FALSE(Shown(over, "Canvas/Countdown"));
  EXPECT_EQ(TextOf(over, "Canvas/Score"), "0");
  EXPECT_EQ(TextOf(over, "Canvas/Best"), "Best:0");
}

// Whatever the seed, the first piece stands on the pad no higher than its
// top: a plain car (one body stroke, two wheels) driven straight on with gas
// over a flat road rolls through it. These seeds used to raise its floor
// post into the car's way.
TEST_F(EndlessRun, APlainCarOnAFlatRoadPassesTheFirstPiece) {
  const std::string car = "frames 2\n" +
                          Stroke({{-2, -0.5f}, {-1, -0.6f}, {0, -0.6f}, {1, -0.6f}, {2, -0.5f}}) +
                          Drop(-1.6f, -1.3f) + Drop(1.6f, -1.3f) + Launch();
  // On from the pad's end at its height, drawn well ahead of the car.
  std::vector<std::pair<float, float>> road;
  for (int x = 40; x <= 100; ++x) road.emplace_back(static_cast<float>(x), -2.45f);
  for (int seed : {4, 19, 26}) {
    SCOPED_TRACE(seed);
    ASSERT_TRUE(Play(car + "dump " + Out("start.json") + "\n" + Stroke(road) +
                         "down Canvas/ps/Gas\nframes 300\ndump " + Out("on.json") + "\n",
                     5, "--seed " + std::to_string(seed)))
        << (dir / "log.txt");
    const auto start = Dump("start.json");
    float piece = 0.0f;
    int pieces = 0;
    for (const auto& o : start["objects"])
      if (o["tag"] == "Pipeblank" || o["tag"] == "Pipe") {
        piece = o["position"][0];
        ++pieces;
        EXPECT_LE(o["position"][1].get<double>(), -2.5 + 1e-3) << "its floor under the pad's top";
      }
    ASSERT_EQ(pieces, 1);
    const auto on = Dump("on.json");
    const nlohmann::json* body = Object(on, "Car");
    ASSERT_NE(body, nullptr);
    EXPECT_GT((*body)["position"][0].get<double>(), piece + 3.0) << "through the first piece";
    EXPECT_FALSE(Shown(on, "Canvas/GameOver"));
  }
}

}  // namespace
