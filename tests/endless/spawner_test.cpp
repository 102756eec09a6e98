// The stream of endless pieces: the spawner that drops them, the speed body
// that sets how often, and the remover behind the car.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/run_end_doubles.h"
#include "common/world.h"
#include "endless/border_speed.h"
#include "endless/pipe_destroyer_script.h"
#include "endless/spawner_script.h"
#include "platform/core/debug.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/time/time.h"

namespace {

using game::SpawnerScript;
using platform::GameObject;
using platform::Template;
using platform::Vector2;

Template Piece(const std::string& name) {
  // Whatever its name, a piece carries the tag that Pieces() searches for; the name tells which
  // template it came from.
  return {name, [](GameObject& go) { go.tag = "Pipe"; }};
}

class SpawnerTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Time scale and automatic simulation are global, so they are set for each test instead of
    // trusting what an earlier one left.
    platform::Time::SetTimeScale(1.0f);
    platform::Physics2D::SetAutoSimulation(true);
  }

  SpawnerScript* Spawner(std::vector<Template> pieces, platform::Vector3 at = {10, 4, 0}) {
    GameObject* go = GameObject::Create("Spawner");
    go->transform()->SetPosition(at);
    auto* spawner = go->AddComponent<SpawnerScript>();
    spawner->SpawnObjects = std::move(pieces);
    return spawner;
  }
  // The body the spawn rate follows, moving right at `speed`.
  void SpeedBody(float speed) {
    GameObject* go = GameObject::Create("Border");
    auto* body = go->AddComponent<platform::Rigidbody2D>();
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    body->SetVelocity({speed, 0.0f});
    go->AddComponent<game::Border_speed>();
  }
  static std::vector<GameObject*> Pieces() { return GameObject::FindGameObjectsWithTag("Pipe"); }

  // Game-time moments at which the number of pieces grew, over `seconds`.
  std::vector<double> SpawnTimes(double seconds) {
    std::vector<double> times;
    std::size_t count = Pieces().size();
    // The bound is a reading of the game clock, not a length: SpawnTimes(40.0) after
    // SpawnTimes(10.0) runs 30 s more. If the clock is already there, nothing steps and the result
    // is empty.
    while (platform::Time::timeAsDouble() < seconds) {
      Step();
      const std::size_t now = Pieces().size();
      // A frame gives at most one entry, however many pieces appeared in it. A piece removed in
      // the same frame would hide a new one, so the tests using these times have no remover.
      if (now > count) times.push_back(platform::Time::timeAsDouble());
      count = now;
    }
    return times;
  }
};

TEST_F(SpawnerTest, OneTemplateIsAlwaysChosenAndCopiesLandBetweenOneBelowAndTwoAbove) {
  SpawnerScript* spawner = Spawner({Piece("only")});
  SpeedBody(5.0f);
  SpawnTimes(120.0);
  const auto pieces = Pieces();
  // At speed 5 gaps are at most 3 s, so 120 s gives about 40 pieces; 30 leaves room.
  ASSERT_GE(pieces.size(), 30u);
  // Both start outside the possible heights, so the first piece replaces them.
  float low = 10, high = -10;
  for (GameObject* p : pieces) {
    EXPECT_EQ(p->name, "only");
    EXPECT_FLOAT_EQ(p->transform()->position().x, 10.0f);
    low = std::min(low, p->transform()->position().y);
    high = std::max(high, p->transform()->position().y);
  }
  EXPECT_EQ(spawner->r, 0);
  EXPECT_EQ(spawner->SpawnObject.name, "only");
  // The spawner stands at height 4, so copies belong between 4 - 1 = 3 and 4 + 2 = 6.
  EXPECT_GE(low, 3.0f);
  EXPECT_LE(high, 6.0f);
  EXPECT_LT(low, 3.5f) << "the whole range is used";
  EXPECT_GT(high, 5.5f) << "the whole range is used";
}

TEST_F(SpawnerTest, EveryTemplateComesUpAndTheLastChoiceIsRemembered) {
  SpawnerScript* spawner = Spawner({Piece("a"), Piece("b"), Piece("c")});
  SpeedBody(5.0f);
  std::vector<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    // Three seconds is the longest gap at this speed, so the choice is looked at about once per
    // spawn.
    SpawnTimes(platform::Time::timeAsDouble() + 3.0);
    ASSERT_GE(spawner->r, 0);
    ASSERT_LT(spawner->r, 3);
    // The index and the remembered template must be from the same draw.
    EXPECT_EQ(spawner->SpawnObject.name, spawner->SpawnObjects[spawner->r].name);
  }
  for (const char* n : {"a", "b", "c"}) {
    bool found = false;
    for (GameObject* p : Pieces()) found = found || p->name == n;
    EXPECT_TRUE(found) << n;
  }
}

TEST_F(SpawnerTest, TheSpeedOfTheFollowerSetsTheGapBetweenSpawns) {
  struct Case {
    float speed;
    double min, max;
  };
  // Exactly 3 counts as fast.
  for (const Case& c : {Case{0.0f, 5, 10}, Case{2.9f, 5, 10}, Case{3.0f, 2, 3}, Case{8.0f, 2, 3}}) {
    SCOPED_TRACE(c.speed);
    // The world is rebuilt by hand for each case. Otherwise pieces of the last case would be
    // counted, and the clock would already stand at 200 s, so SpawnTimes would return at once.
    TearDown();
    SetUp();
    Spawner({Piece("p")});
    SpeedBody(c.speed);
    const std::vector<double> times = SpawnTimes(200.0);
    // Even with gaps of 10 s, 200 s holds about 20 spawns.
    ASSERT_GE(times.size(), 15u);
    double shortest = 1e9, longest = 0;
    // The first delay is drawn when the scene begins, before the speed is known.
    for (std::size_t i = 2; i < times.size(); ++i) {
      shortest = std::min(shortest, times[i] - times[i - 1]);
      longest = std::max(longest, times[i] - times[i - 1]);
    }
    // Spawns are noticed at frame ends, so a measured gap can be off by up to a frame either way;
    // the small extra absorbs rounding.
    const double frame = 1.0 / 60.0 + 1e-6;
    EXPECT_GE(shortest, c.min - frame);
    EXPECT_LE(longest, c.max + frame);
    // For 5 to 10 s the spread must exceed 1.67 s, for 2 to 3 s it must exceed 0.33 s.
    EXPECT_GT(longest - shortest, (c.max - c.min) / 3) << "the gaps are drawn, not fixed";
  }
}

TEST_F(SpawnerTest, WithoutASpeedBodyTheSceneStartRangeHolds) {
  Spawner({Piece("p")});
  // The minimum is static and shared by all spawners. It must hold the starting value before the
  // first Step, whatever speed an earlier test ran at.
  EXPECT_FLOAT_EQ(SpawnerScript::timeMin, 1.5f);
  const std::vector<double> times = SpawnTimes(40.0);
  ASSERT_GE(times.size(), 10u);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 1.5 - 0.02);
    EXPECT_LE(times[i] - times[i - 1], 2.0 + 0.02);
  }
}

TEST_F(SpawnerTest, AfterAGameOverNothingMoreIsSpawnedEvenWhenTheRunCouldGoOn) {
  auto* over = GameObject::Create("Game_over")->AddComponent<testing_support::CountingGameOver>();
  Spawner({Piece("p")});
  SpeedBody(5.0f);
  SpawnTimes(10.0);
  const std::size_t before = Pieces().size();
  ASSERT_GE(before, 3u);
  over->Game_ov();
  SpawnTimes(40.0);
  // A spawn was already pending when the run ended, so equality also shows that the pending one
  // drops nothing.
  EXPECT_EQ(Pieces().size(), before);
  // The chain has ended: a run that is somehow going again spawns no more.
  over->isGameOver = false;
  SpawnTimes(60.0);
  EXPECT_EQ(Pieces().size(), before);
}

TEST_F(SpawnerTest, AGameOverBeforeTheSceneBeginsMeansNoPieceAtAll) {
  auto* over = GameObject::Create("Game_over")->AddComponent<testing_support::CountingGameOver>();
  // Set before the first Step, so the spawner finds the run over when it begins.
  over->isGameOver = true;
  Spawner({Piece("p")});
  SpawnTimes(20.0);
  EXPECT_TRUE(Pieces().empty());
}

TEST_F(SpawnerTest, WithNoTemplatesYetItSaysSoOnceAndSpawnsWhatIsOfferedLater) {
  SpawnerScript* spawner = Spawner({});
  SpawnTimes(10.0);
  EXPECT_TRUE(Pieces().empty());
  int said = 0;
  for (const std::string& line : platform::Debug::Lines())
    said += line.find("no pieces to spawn") != std::string::npos;
  // Ten seconds cover several spawn attempts, yet the message comes once.
  EXPECT_EQ(said, 1);
  spawner->SpawnObjects.push_back(Piece("late"));
  // Five more seconds exceed the longest gap of 2 s without a speed body. Unlike a game over, an
  // empty list does not end the chain.
  SpawnTimes(15.0);
  EXPECT_FALSE(Pieces().empty());
}

TEST_F(SpawnerTest, TheRemoverTakesPiecesAndLetsTheRestPass) {
  GameObject* remover = GameObject::Create("Remover");
  auto* box = remover->AddComponent<platform::BoxCollider2D>();
  // The box reaches from -10 to 10 in height, enough for the four things at 0, 3, 6 and 9.
  box->SetSize({1.0f, 20.0f});
  box->SetIsTrigger(true);
  remover->AddComponent<game::PipeDestroyerScript>();

  struct Case {
    std::string tag;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"Pipe", true}, {"Pipeblank", true}, {"Untagged", false}, {"trail", false}};
  // A Ref tests as empty once its object is destroyed; a plain pointer would be left dangling.
  std::vector<platform::Ref<GameObject>> things;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    GameObject* go = GameObject::Create("thing" + std::to_string(i));
    go->tag = cases[i].tag;
    go->transform()->SetPosition({5.0f, 3.0f * i, 0.0f});
    auto* body = go->AddComponent<platform::Rigidbody2D>();
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    body->SetVelocity({-5.0f, 0.0f});
    go->AddComponent<platform::BoxCollider2D>()->SetSize({1.0f, 1.0f});
    things.emplace_back(go);
  }
  Steps(90);  // 1.5 s: 7.5 units to the left, through the remover
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].tag);
    EXPECT_EQ(!things[i], cases[i].removed);
  }
  ASSERT_TRUE(things[2]);
  // From 5, moving 7.5 to the left ends at -2.5.
  EXPECT_LT(things[2]->transform()->position().x, 0.0f) << "it went on through";
}

}  // namespace
