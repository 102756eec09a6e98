// A level built from its file: the parts the level's rules hang on, ground
// the car can stand on, polygons filled for the eye as they collide, how far
// the level reaches and the flag at its finish.
#include "levels/level_templates.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/names.h"
#include "common/world.h"
#include "platform/math/polygon_fill.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/sprite_renderer.h"
#include "workshop/level_bounds.h"

namespace {

using game::LevelFile;
using game::LevelTemplates;
using platform::GameObject;
using platform::PolygonFill;
using platform::Vector2;

float FilledArea(const std::vector<Vector2>& p, const std::vector<int>& t) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vector2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
    const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GT(twice, 0.0f) << "counter-clockwise";
    area += twice * 0.5f;
  }
  return area;
}

TEST(PolygonFillTest, FillsConvexAndHollowShapesEitherWayRoundAndRefusesACrossing) {
  const std::vector<Vector2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  EXPECT_FLOAT_EQ(FilledArea(square, PolygonFill::Triangles(square)), 4.0f);
  const std::vector<Vector2> clockwise{{0, 0}, {0, 2}, {2, 2}, {2, 0}};
  EXPECT_FLOAT_EQ(FilledArea(clockwise, PolygonFill::Triangles(clockwise)), 4.0f);
  // An L: three unit squares, one corner cut in.
  const std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  EXPECT_FLOAT_EQ(FilledArea(ell, PolygonFill::Triangles(ell)), 3.0f);
  const std::vector<Vector2> bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  EXPECT_TRUE(PolygonFill::CrossesItself(bowtie));
  EXPECT_TRUE(PolygonFill::Triangles(bowtie).empty());
  EXPECT_FALSE(PolygonFill::CrossesItself(ell));
}

class LevelTemplatesTest : public testing_support::World {};

TEST_F(LevelTemplatesTest, TheLevelHasItsStartItsZonesItsGroundAndItsPlaces) {
  std::string why;
  const auto level = LevelFile::Parse(R"({
    "version": 1, "ink": 10, "start": [-4, 1],
    "finish": {"at": [6, 1], "size": [1, 2]},
    "ground": [{"kind": "edge", "points": [[-6, 0], [0, 0]]},
               {"kind": "polygon", "points": [[1, -2], [8, -2], [8, 0], [1, 0]], "look": "rock"}],
    "restart": [{"at": [0, -10], "size": [30, 2]}, {"at": [3, 3], "size": [1, 1]}],
    "coins": [[-2, 1], [-1, 1]],
    "hazards": [{"kind": "bomb", "at": [2, 1]}, {"kind": "saw", "at": [4, 2]}],
    "movers": [{"shape": {"kind": "polygon", "points": [[0, 2], [1, 2], [1, 3]]},
                "travel": [0, 1], "period": 2}],
    "hint": [[0, 0], [1, 0]]
  })",
                                      &why);
  ASSERT_TRUE(level) << why;

  int finishes = 0, restarts = 0, movers = 0;
  LevelTemplates::Parts parts;
  parts.finish = [&](GameObject&) { ++finishes; };
  parts.restart = [&](GameObject&) { ++restarts; };
  parts.mover = [&](GameObject&, const LevelFile::Mover& m) {
    EXPECT_FLOAT_EQ(m.period, 2.0f);
    ++movers;
  };
  parts.coin = {"Coin", [](GameObject&) {}};
  parts.bomb = {"Bomb", [](GameObject&) {}};
  parts.saw = {"Saw", [](GameObject&) {}};
  GameObject* root = platform::Instantiate(LevelTemplates::Of(*level, 2, parts), {0, 0, 0},
                                           platform::Quaternion::identity());
  Step();
  EXPECT_EQ(root->name, "Level3");
  EXPECT_EQ(root->tag, game::Tags::kLevel);
  EXPECT_EQ(root->transform()->Find(game::Names::kStartPositon)->position(),
            platform::Vector3(-4, 1, 0));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(restarts, 2);
  EXPECT_EQ(movers, 1);
  int coins = 0, bombs = 0, saws = 0;
  for (platform::Transform* c : root->transform()->children()) {
    coins += c->gameObject()->name == "Coin";
    bombs += c->gameObject()->name == "Bomb";
    saws += c->gameObject()->name == "Saw";
  }
  EXPECT_EQ(coins, 2);
  EXPECT_EQ(bombs, 1);
  EXPECT_EQ(saws, 1);

  // How far the level reaches: the wide restart zone below and the mover at
  // the top of its travel.
  ASSERT_TRUE(game::LevelBounds::current);
  EXPECT_EQ(game::LevelBounds::current->gameObject(), root);
  EXPECT_EQ(game::LevelBounds::current->min, Vector2(-15, -11));
  EXPECT_EQ(game::LevelBounds::current->max, Vector2(15, 4));

  // The car stands on the ground: both shapes collide on the ground layer.
  const int ground = 1 << game::GameLayers::kGround;
  EXPECT_NE(platform::Physics2D::OverlapCircle({-3, 0}, 0.05f, ground), nullptr) << "the edge";
  EXPECT_NE(platform::Physics2D::OverlapPoint({4, -1}, ground), nullptr) << "inside the polygon";
  EXPECT_EQ(platform::Physics2D::OverlapPoint({4, 1}, ground), nullptr) << "above it";
  platform::Collider2D* finish = platform::Physics2D::OverlapPoint({6, 1});
  ASSERT_NE(finish, nullptr);
  EXPECT_TRUE(finish->isTrigger());

  // The polygon is drawn as filled as it collides.
  for (platform::Transform* c : root->transform()->children()) {
    if (auto* filter = c->gameObject()->GetComponent<platform::MeshFilter>()) {
      EXPECT_FALSE(filter->mesh()->triangles().empty()) << c->gameObject()->name;
    }
  }

  GameObject* hint = platform::Instantiate(LevelTemplates::HintOf(*level, 2), {0, 0, 0},
                                           platform::Quaternion::identity());
  EXPECT_EQ(hint->tag, game::Tags::kDelete);
  ASSERT_EQ(hint->transform()->childCount(), 1) << "one road, one guide";
  EXPECT_EQ(hint->transform()->GetChild(0)->childCount(), 2)
      << "a road of 1 in dashes of 0.35 and gaps as long";
}

// The finish flag stands on the ground at the finish, whatever the finish
// box's own bottom, and keeps under a roof over it; over a gap it stands at
// the box's bottom rather than far below.
TEST_F(LevelTemplatesTest, TheFinishFlagStandsOnTheGroundUnderItsFinish) {
  struct Case {
    const char* what;
    const char* ground;
    float foot;
    float height;
  };
  const Case cases[] = {
      {"on a block's top", R"({"kind": "polygon", "points": [[0, -3], [9, -3], [9, 0], [0, 0]]})",
       0.0f, 2.56f},
      {"on a rise inside the box", R"({"kind": "edge", "points": [[0, 0.4], [9, 0.4]]})", 0.4f,
       2.56f},
      {"over a gap", R"({"kind": "edge", "points": [[0, -7], [9, -7]]})", 0.0f, 2.56f},
      {"under a roof",
       R"({"kind": "edge", "points": [[0, 0], [9, 0]]},
          {"kind": "polygon", "points": [[4, 2], [8, 2], [8, 3], [4, 3]]})",
       0.0f, 1.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    const auto level = LevelFile::Parse(std::string(R"({
      "version": 1, "ink": 10, "start": [1, 1], "finish": {"at": [6, 1.5], "size": [1.5, 3]},
      "ground": [)") + c.ground + "]}",
                                        &why);
    ASSERT_TRUE(level) << why;
    GameObject* root = platform::Instantiate(LevelTemplates::Of(*level, 0, {}), {0, 0, 0},
                                             platform::Quaternion::identity());
    Step();
    platform::Transform* flag = root->transform()->Find("Finish/Flag");
    ASSERT_NE(flag, nullptr);
    auto* picture = flag->gameObject()->GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->sprite, nullptr);
    const platform::Bounds drawn = picture->bounds();
    EXPECT_NEAR(drawn.size().y, c.height, 0.01f);
    EXPECT_NEAR(drawn.center.x, 6.0f, 0.01f) << "at the finish";
    // The pole's foot is a few pixels up the picture.
    EXPECT_NEAR(drawn.min().y, c.foot, 0.1f) << "neither floating nor sunk";
    platform::Destroy(root);
    Step();
  }
}

// A hint of two roads is two guides, each dashed along its own road and
// nothing across the gap between the end of one and the start of the next.
TEST_F(LevelTemplatesTest, EachRoadOfTheHintIsAGuideOfItsOwn) {
  std::string why;
  const auto level = LevelFile::Parse(R"({
    "version": 1, "ink": 10, "start": [-4, 1],
    "finish": {"at": [8, 1], "size": [1, 2]},
    "ground": [{"kind": "edge", "points": [[-6, 0], [9, 0]]}],
    "hint": [[[0, 0], [1, 0]], [[5, 2], [5, 4]]]
  })",
                                      &why);
  ASSERT_TRUE(level) << why;
  GameObject* hint = platform::Instantiate(LevelTemplates::HintOf(*level, 0), {0, 0, 0},
                                           platform::Quaternion::identity());
  EXPECT_EQ(hint->name, "Hint1");
  ASSERT_EQ(hint->transform()->childCount(), 2);
  const struct {
    Vector2 from, to;
    int dashes;
  } roads[] = {{{0, 0}, {1, 0}, 2}, {{5, 2}, {5, 4}, 3}};
  for (int r = 0; r < 2; ++r) {
    platform::Transform* guide = hint->transform()->GetChild(r);
    EXPECT_EQ(guide->gameObject()->name, "Guide");
    ASSERT_EQ(guide->childCount(), roads[r].dashes) << "road " << r;
    for (platform::Transform* dash : guide->children()) {
      auto* line = dash->gameObject()->GetComponent<platform::LineRenderer>();
      ASSERT_NE(line, nullptr);
      ASSERT_EQ(line->positionCount(), 2);
      for (int i = 0; i < 2; ++i) {
        const platform::Vector3 p = line->GetPosition(i);
        // On the segment from..to: within its box, which for these straight
        // roads is the segment itself.
        EXPECT_GE(p.x, std::min(roads[r].from.x, roads[r].to.x) - 1e-4f) << "road " << r;
        EXPECT_LE(p.x, std::max(roads[r].from.x, roads[r].to.x) + 1e-4f) << "road " << r;
        EXPECT_GE(p.y, std::min(roads[r].from.y, roads[r].to.y) - 1e-4f) << "road " << r;
        EXPECT_LE(p.y, std::max(roads[r].from.y, roads[r].to.y) + 1e-4f) << "road " << r;
      }
    }
  }
}

}  // namespace
