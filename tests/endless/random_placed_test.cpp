// The scatter placer over 3D ground: where copies land and how they turn,
// what counts as ground, the spacing between them, the top-up, and that
// placement ends when it cannot succeed.
#include "endless/random_placed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/world.h"
#include "platform/core/debug.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/math/random.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/terrain.h"
#include "platform/physics3d/terrain_collider.h"
#include "platform/render/mesh_filter.h"

namespace {

using game::RandomPlaced;
using platform::GameObject;
using platform::Vector3;

// Copies of a template carry its name; this counts them.
std::vector<GameObject*> Named(const std::string& name) {
  // Matching is by exact name, and results come in the order ForEachLoadedObject visits them. The
  // slope test relies on that order to have the first four copies at indices 0 to 3.
  std::vector<GameObject*> out;
  platform::ForEachLoadedObject([&](GameObject& go) {
    // Destroy only marks an object, so one can still be loaded when this runs. Leaving marked ones
    // out makes a copy count as gone from the moment Destroy is called.
    if (go.name == name && !go.destroyMarked()) out.push_back(&go);
  });
  return out;
}

// Counts lines, not occurrences: a line holding the text twice adds one. The match is a substring,
// so a caller can pass just the stable part of a message.
int LogLinesWith(const std::string& text) {
  int n = 0;
  for (const std::string& line : platform::Debug::Lines())
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

class RandomPlacedTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The fixed seed makes the draws repeat from run to run, which keeps checks such as "more than
    // 10 of 20 turned" from passing or failing by luck.
    platform::Random::InitState(11);
  }
  // A terrain over x, z in 0..size from height `base`, rising `slope` per
  // unit of x.
  GameObject* Ground(float size, float base = 2.0f, float slope = 0.0f) {
    GameObject* go = GameObject::Create("Terrain");
    go->transform()->SetPosition({0.0f, base, 0.0f});
    const int n = 5;
    std::vector<float> heights;
    // Heights go in row by row with x running fastest. With size 20 and slope 0.5 every row reads
    // 0, 2.5, 5, 7.5, 10, so the ground rises along x and is level along z.
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x)
        heights.push_back(slope * size * static_cast<float>(x) / static_cast<float>(n - 1));
    go->AddComponent<platform::Terrain>()->SetHeights(n, heights, {size, size});
    go->AddComponent<platform::TerrainCollider>();
    return go;
  }
  // The tag is set by a function that runs on the copy, because spacing looks for tags, not names.
  // It is captured by value since the template outlives this call.
  static platform::Template Tagged(const std::string& name, const std::string& tag) {
    return {name, [tag](GameObject& go) { go.tag = tag; }};
  }
  // A placer over x in 2..9 and z in 3..7 with the given templates and counts.
  RandomPlaced* Placer(std::vector<platform::Template> templates, std::vector<int> counts) {
    auto* p = GameObject::Create("Scatter")->AddComponent<RandomPlaced>();
    p->placedObjects = std::move(templates);
    p->countObj = std::move(counts);
    p->beginX = 2;
    // The final values are one past the last coordinate used. That leaves 8 values of x and 5 of
    // z, so 40 whole-number spots in the area.
    p->finalX = 10;
    p->beginZ = 3;
    p->finalZ = 8;
    return p;
  }
};

TEST_F(RandomPlacedTest, EveryCopyLandsOnTheGroundInsideTheAreaLiftedByTheOffset) {
  Ground(20.0f);
  GameObject* forest = GameObject::Create("Forest");
  // The parent stands far from the area on purpose. Were positions taken as local to it, the
  // copies would land near x = 102 to 109 and fail the range checks below.
  forest->transform()->SetPosition({100.0f, 0.0f, 0.0f});
  RandomPlaced* p = Placer({Tagged("tree", "tree"), Tagged("rock", "rock")}, {5, 3});
  p->offset = 0.5f;
  p->attachTo = forest;
  // Nothing here calls MainCode: the first Step makes the placer scatter its countObj by itself.
  Step();
  ASSERT_EQ(Named("tree").size(), 5u);
  ASSERT_EQ(Named("rock").size(), 3u);
  for (const char* name : {"tree", "rock"})
    for (GameObject* copy : Named(name)) {
      const Vector3 at = copy->transform()->position();
      EXPECT_EQ(at.x, std::round(at.x));
      EXPECT_GE(at.x, 2.0f);
      EXPECT_LE(at.x, 9.0f);
      EXPECT_EQ(at.z, std::round(at.z));
      EXPECT_GE(at.z, 3.0f);
      EXPECT_LE(at.z, 7.0f);
      // Ground height 2 plus the offset of 0.5.
      EXPECT_NEAR(at.y, 2.5f, 1e-4f);
      EXPECT_NEAR(platform::Quaternion::Angle(copy->transform()->rotation(), {}), 0.0f, 1e-2f)
          << "upright on flat ground";
      EXPECT_EQ(copy->transform()->parent(), forest->transform());
    }
  EXPECT_EQ(LogLinesWith("RandomPlaced"), 0);
}

TEST_F(RandomPlacedTest, CopiesTurnToTheSlopeOrAboutTheVerticalAtRandom) {
  Ground(20.0f, 0.0f, 0.5f);  // rising 1 for every 2 along x
  // Ground with y = 0.5x has the normal (-0.5, 1, 0), which at unit length is about (-0.447,
  // 0.894, 0).
  const Vector3 normal = Vector3{-0.5f, 1.0f, 0.0f}.normalized();
  RandomPlaced* p = Placer({Tagged("tree", "tree")}, {4});
  // An offset of 1 moves a copy by exactly the unit normal, so subtracting the normal below gives
  // back the point on the ground.
  p->offset = 1.0f;
  Step();
  ASSERT_EQ(Named("tree").size(), 4u);
  for (GameObject* copy : Named("tree")) {
    const Vector3 at = copy->transform()->position();
    const Vector3 up = copy->transform()->up();
    EXPECT_NEAR(up.x, normal.x, 1e-4f);
    EXPECT_NEAR(up.y, normal.y, 1e-4f);
    // On the ground below, one unit out along the normal.
    const Vector3 foot = at - normal;
    EXPECT_NEAR(foot.y, 0.5f * foot.x, 1e-3f);
  }

  p->rotatedByTerrain = false;
  // A direct call adds a round to what already stands: 4 + 20 = 24.
  p->MainCode({20});
  std::vector<GameObject*> all = Named("tree");
  ASSERT_EQ(all.size(), 24u);
  int turned = 0;
  // The first four were tilted by the slope in the earlier round, so they are skipped.
  for (std::size_t i = 4; i < all.size(); ++i) {
    const platform::Quaternion q = all[i]->transform()->rotation();
    EXPECT_NEAR(q.x, 0.0f, 1e-5f);
    EXPECT_NEAR(q.z, 0.0f, 1e-5f);
    EXPECT_NEAR(q.y * q.y + q.w * q.w, 1.0f, 1e-4f);
    // For a turn about the vertical, q.y is the sine of half the angle. 0.05 therefore asks for a
    // turn of more than about 5.7 degrees.
    if (std::fabs(q.y) > 0.05f) ++turned;
  }
  EXPECT_GT(turned, 10) << "turned about the vertical at random";
}

TEST_F(RandomPlacedTest, TheTurnOfNoughtAndNoughtIsNoTurn) {
  struct Case {
    int a, b;
    platform::Quaternion q;
  };
  const float h = std::sqrt(0.5f);
  // The two numbers serve as y and w of a quaternion scaled to unit length: 7 and 7 become 0.7071
  // each, a quarter turn, and 90 and 0 a half turn. Nought and nought have no length to scale by,
  // so that pair must give the identity.
  for (const Case& c : {Case{0, 0, {0, 0, 0, 1}}, Case{0, 90, {0, 0, 0, 1}},
                        Case{90, 0, {0, 1, 0, 0}}, Case{7, 7, {0, h, 0, h}}}) {
    SCOPED_TRACE(testing::Message() << c.a << ", " << c.b);
    const platform::Quaternion q = RandomPlaced::TurnAboutUp(c.a, c.b);
    EXPECT_NEAR(q.x, c.q.x, 1e-6f);
    EXPECT_NEAR(q.y, c.q.y, 1e-6f);
    EXPECT_NEAR(q.z, c.q.z, 1e-6f);
    EXPECT_NEAR(q.w, c.q.w, 1e-6f);
  }
}

// With no terrain under the area the search cannot succeed: it ends, places
// nothing, and says so once for the template.
TEST_F(RandomPlacedTest, PlacementEndsWhenNoTerrainLiesUnderTheArea) {
  GameObject* far = Ground(20.0f);
  // The terrain now covers 50 to 70 on both axes, clear of the area.
  far->transform()->SetPosition({50.0f, 0.0f, 50.0f});
  struct Case {
    const char* what;
    int radius;
    const char* log;
  };
  for (const Case& c :
       {Case{"spacing off", 0,
             "RandomPlaced on Scatter: no place for tree after 1000 draws; "
             "placed 0 of 5"},
        Case{"spacing on", 1, "RandomPlaced on Scatter: 5 of 5 copies of tree found no ground"}}) {
    SCOPED_TRACE(c.what);
    // The log is shared by both cases, so it is emptied to let the counts below speak for one
    // case.
    platform::Debug::Clear();
    RandomPlaced* p = Placer({Tagged("tree", "tree"), Tagged("rock", "rock")}, {5, 2});
    p->radiusPlaced = c.radius;
    p->tagName = {"tree"};
    p->MainCode(p->countObj);
    EXPECT_TRUE(Named("tree").empty());
    EXPECT_TRUE(Named("rock").empty());
    EXPECT_EQ(LogLinesWith(c.log), 1);
    // The two spacing modes word their failure differently; adding both counts lets one check
    // serve both cases.
    EXPECT_EQ(LogLinesWith("copies of rock") + LogLinesWith("no place for rock"), 1)
        << "the next template is tried too";
    platform::Destroy(p->gameObject());
    Step();
  }
}

TEST_F(RandomPlacedTest, OnlyTerrainCountsAsGroundUnlessTheOtherPlacesAreAllowed) {
  // Terrain under x in 0..6, a rock under the rest of the area, and a
  // terrain that is also a mesh (not ground) over all of it, high up.
  Ground(6.0f);
  GameObject* rock = GameObject::Create("Rock");
  // The box spans x from 6.5 to 10 and its top is at 1 + 2 / 2 = 2, level with the terrain. Copies
  // at x = 7, 8 or 9 stand on the rock, those at 2 to 6 on terrain.
  rock->transform()->SetPosition({8.25f, 1.0f, 5.0f});
  rock->AddComponent<platform::BoxCollider>()->size = {3.5f, 2.0f, 20.0f};
  GameObject* mesh = Ground(30.0f, 40.0f);
  mesh->name = "Hill";
  mesh->AddComponent<platform::MeshFilter>();
  RandomPlaced* p = Placer({Tagged("tree", "tree")}, {10});
  Step();
  EXPECT_EQ(Named("tree").size(), 0u) << "the meshed terrain covers everything";
  EXPECT_EQ(LogLinesWith("no place for tree after 1000 draws; placed 0 of 10"), 1);

  mesh->SetActive(false);
  p->MainCode({10});
  ASSERT_EQ(Named("tree").size(), 10u);
  for (GameObject* copy : Named("tree")) {
    EXPECT_LE(copy->transform()->position().x, 6.0f);
    EXPECT_NEAR(copy->transform()->position().y, 2.0f, 1e-4f);
  }
  EXPECT_EQ(LogLinesWith("попал в другое место"), 0);

  p->OnlyOnTerrain = false;
  p->MainCode({30});
  int onRock = 0;
  // The ten earlier copies all have x of at most 6, so whatever lies beyond came from the last
  // round.
  for (GameObject* copy : Named("tree"))
    if (copy->transform()->position().x > 6.0f) {
      ++onRock;
      EXPECT_NEAR(copy->transform()->position().y, 2.0f, 1e-4f) << "on top of the rock";
    }
  EXPECT_GT(onRock, 0);
  EXPECT_EQ(LogLinesWith("попал в другое место Rock"), onRock);
  EXPECT_EQ(LogLinesWith("попал в другое место "), 30) << "every copy, terrain or not";
}

TEST_F(RandomPlacedTest, CopiesKeepTheirDistanceFromTaggedObjects) {
  Ground(20.0f);
  GameObject* house = GameObject::Create("House");
  house->tag = "house";
  house->transform()->SetPosition({5.0f, 2.0f, 5.0f});
  RandomPlaced* p = Placer({Tagged("tree", "tree")}, {6});
  p->radiusPlaced = 2;
  // Naming the copies' own tag keeps them apart from one another; with "house" alone they could
  // crowd together.
  p->tagName = {"tree", "house"};
  Step();
  const std::vector<GameObject*> trees = Named("tree");
  ASSERT_EQ(trees.size(), 6u);
  for (std::size_t i = 0; i < trees.size(); ++i) {
    const Vector3 a = trees[i]->transform()->position();
    const Vector3 h = house->transform()->position();
    // Distance is measured on the ground plane and squared: 4 is the radius of 2. A copy at (6, 6)
    // would give 1 + 1 = 2 and fail.
    EXPECT_GE((a.x - h.x) * (a.x - h.x) + (a.z - h.z) * (a.z - h.z), 4.0f);
    for (std::size_t j = i + 1; j < trees.size(); ++j) {
      const Vector3 b = trees[j]->transform()->position();
      EXPECT_GE((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z), 4.0f);
    }
  }
  // Forty more cannot fit among them: the search gives up and ends.
  p->MainCode({40});
  // 46 would mean all forty were placed, but the area has just 40 spots even before spacing.
  EXPECT_LT(Named("tree").size(), 46u);
  EXPECT_EQ(LogLinesWith("no place for tree after 1000 draws"), 1);
}

TEST_F(RandomPlacedTest, ShortOrEmptyCountsPlaceWhatTheyName) {
  Ground(20.0f);
  RandomPlaced* p = Placer({Tagged("tree", "tree"), Tagged("rock", "rock")}, {});
  Step();
  EXPECT_TRUE(Named("tree").empty());
  EXPECT_TRUE(platform::Debug::Lines().empty()) << "an empty count places nothing, quietly";
  // One count for two templates: the first gets its three copies, while the second has no count,
  // is logged once and gets nothing.
  p->MainCode({3});
  EXPECT_EQ(Named("tree").size(), 3u);
  EXPECT_TRUE(Named("rock").empty());
  EXPECT_EQ(LogLinesWith("Вышел за пределы массива"), 1);
  // Zero and negative counts both place nothing.
  p->MainCode({0, -2});
  EXPECT_EQ(Named("tree").size(), 3u);
  EXPECT_TRUE(Named("rock").empty());
}

TEST_F(RandomPlacedTest, MissingCopiesAreToppedUpButAWhollyGoneTemplateIsNot) {
  Ground(20.0f);
  RandomPlaced* p = Placer({Tagged("tree", "tree"), Tagged("rock", "rock")}, {4, 2});
  p->autoCreate = true;
  Step();
  ASSERT_EQ(Named("tree").size(), 4u);
  std::vector<GameObject*> trees = Named("tree");
  platform::Destroy(trees[0]);
  platform::Destroy(trees[1]);
  for (GameObject* rock : Named("rock")) platform::Destroy(rock);
  Steps(60);
  EXPECT_EQ(Named("tree").size(), 2u) << "not before its check time";
  // With the 60 steps before, this makes about 3.5 s at 60 steps a second.
  Steps(150);  // past 3 s
  EXPECT_EQ(Named("tree").size(), 4u);
  EXPECT_TRUE(Named("rock").empty()) << "none left to count: not topped up";
  Steps(60);
  EXPECT_EQ(Named("tree").size(), 4u) << "full: nothing more";
}

TEST_F(RandomPlacedTest, TheFKeyScattersAnotherRound) {
  engine->AddSystem(std::make_unique<platform::InputSystem>());
  Ground(20.0f);
  Placer({Tagged("tree", "tree")}, {3});
  Step();
  ASSERT_EQ(Named("tree").size(), 3u);
  platform::ScriptedInput::Key("F");
  Steps(2);
  // Two frames pass but one round of three is added, so a press counts once.
  EXPECT_EQ(Named("tree").size(), 6u);
}

}  // namespace
