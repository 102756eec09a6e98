// The ribbon both stroke bodies lay, and what the car body does differently.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "base/stored_preferences.h"
#include "platform/core/scene_check.h"
#include "platform/math/quaternion.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time/time.h"
#include "stroke/stroke_world.h"
#include "stroke/tile.h"

namespace {

using game::Massive;
using game::StoredPreferences;
using game::Trail_Tile;
using game::TrailRendererWith2DCollider;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// The parameter picks the stroke body: true for the car's TrailRendererWith2DCollider, false for
// the road's Trail_Tile. The helpers below hide which component is in use, so one test body states
// what both must do and branches only where they differ.
class StrokeBodyTest : public testing_support::StrokeWorld,
                       public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    StrokeWorld::SetUp();
    MakeWorkshop();
    Step();  // the workshop's first frame
  }
  bool isCar() const { return GetParam(); }

  // A pen made from the template at `at`, as the pen input makes one.
  GameObject* Pen(Vector3 at = {0.0f, 0.0f, -1.0f}) {
    return platform::Instantiate(isCar() ? CarPen() : RoadPen(), at,
                                 platform::Quaternion::identity());
  }
  // Works straight after Pen(), before any Step, because the stroke object is already made by the
  // time Instantiate returns.
  GameObject* TrailOf(GameObject* pen) {
    if (isCar()) return pen->GetComponent<TrailRendererWith2DCollider>()->trail.get();
    return pen->GetComponent<Trail_Tile>()->trail.get();
  }
  // A car stroke carries a polygon collider and a road an edge collider. The edge is dereferenced
  // unchecked, so the trail must hold one of the two.
  static std::vector<Vector2> Outline(GameObject* trail) {
    if (auto* p = trail->GetComponent<platform::PolygonCollider2D>()) return p->GetPath(0);
    return trail->GetComponent<platform::EdgeCollider2D>()->points();
  }
  static const platform::Mesh& MeshOf(GameObject* trail) {
    return *trail->GetComponent<platform::MeshFilter>()->mesh();
  }
  // A body samples its pen once a frame, so each call can add at most one pair, however far the
  // pen goes.
  void MovePen(GameObject* pen, Vector3 to) {
    pen->transform()->SetPosition(to);
    Step();
  }
  void SetWidth(float w) {
    if (isCar())
      TrailRendererWith2DCollider::width = w;
    else
      Trail_Tile::width = w;
  }
};

TEST_P(StrokeBodyTest, APressWithoutMovementLeavesARegisteredEmptyStroke) {
  GameObject* pen = Pen({2.0f, 3.0f, -1.0f});
  GameObject* trail = TrailOf(pen);
  ASSERT_NE(trail, nullptr);
  // The pen stands still for several frames, which shows that passing time alone lays no pair.
  Steps(3);

  EXPECT_EQ(trail->name, "Trail");
  EXPECT_EQ(trail->tag, "trail");
  EXPECT_EQ(MeshOf(trail).vertexCount(), 0);
  EXPECT_TRUE(MeshOf(trail).triangles().empty());
  // Before the first pair the collider holds two coincident points at the origin rather than an
  // empty list.
  EXPECT_EQ(Outline(trail), (std::vector<Vector2>{{0, 0}, {0, 0}}));
  ASSERT_EQ(massive->trail.size(), 1u);
  EXPECT_EQ(massive->trail[0].get(), trail);
  EXPECT_EQ(Massive::eventLogger, std::vector<std::string>{"line"});
  // The pen's material, recoloured by the workshop in the first colour.
  const auto& shown = trail->GetComponent<platform::MeshRenderer>()->sharedMaterial();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name, "Stroke (Instance)");
  EXPECT_EQ(platform::Color32(shown->color), platform::Color32(48, 47, 65, 255));

  if (isCar()) {
    EXPECT_EQ(trail->layer, platform::Layers::CarStrokes);
    EXPECT_EQ(trail->transform()->parent(), car->transform());
  } else {
    EXPECT_EQ(trail->layer, platform::Layers::Default);
    EXPECT_EQ(trail->transform()->parent(), nullptr);
    // Mesh vertices are written as the pen's world positions, so a road must stand unparented at
    // the origin to appear where it was drawn.
    EXPECT_EQ(trail->transform()->position(), Vector3(0, 0, 0));
  }
}

TEST_P(StrokeBodyTest, MeshAndOutlineAfterOneAndTwoPairs) {
  GameObject* pen = Pen();
  GameObject* trail = TrailOf(pen);
  Step();
  const float h = 0.06f;  // half the default width, across a pen moving right

  MovePen(pen, {1.0f, 0.0f, -1.0f});
  {
    const platform::Mesh& mesh = MeshOf(trail);
    // Pairs run newest first, each with its right edge before its left; for a pen moving right,
    // that is -h before +h. One more pair of zero vertices follows, so n pairs give 2 * (n + 1)
    // vertices: 4 here, 6 after the second move.
    const std::vector<Vector3> v{{1, -h, -1}, {1, h, -1}, {0, 0, 0}, {0, 0, 0}};
    EXPECT_EQ(mesh.vertices(), v);
    // A single pair has nothing to join to, so its six indices all name vertex 0 and the triangles
    // have no area.
    EXPECT_EQ(mesh.triangles(), std::vector<int>(6, 0));
    EXPECT_EQ(mesh.uv(), std::vector<Vector2>(4));
    EXPECT_EQ(Outline(trail), (std::vector<Vector2>{{1, -h}, {1, h}}));
  }

  MovePen(pen, {2.0f, 0.0f, -1.0f});
  {
    const platform::Mesh& mesh = MeshOf(trail);
    const std::vector<Vector3> v{{2, -h, -1}, {2, h, -1}, {1, -h, -1},
                                 {1, h, -1},  {0, 0, 0},  {0, 0, 0}};
    EXPECT_EQ(mesh.vertices(), v);
    // The first six indices make the quad between the newest pair (0, 1) and the one before it (2,
    // 3). The last six collapse onto vertex 0, so the zero vertices at the tail never draw a
    // sliver back to the origin.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 3, 0, 3, 2, 0, 0, 0, 0, 0, 0}));
    // The outline goes along the right edge from newest to oldest, then back along the left edge
    // to the newest. The first point is not repeated, so a road's chain stays open at the pen's
    // end.
    EXPECT_EQ(Outline(trail), (std::vector<Vector2>{{2, -h}, {1, -h}, {1, h}, {2, h}}));
  }
}

TEST_P(StrokeBodyTest, SmallMovesAddNothingAndALongJumpAddsOnePairAFrame) {
  GameObject* pen = Pen();
  GameObject* trail = TrailOf(pen);
  Step();

  MovePen(pen, {0.1f, 0.0f, -1.0f});  // not farther than vertexDistanceMin
  EXPECT_EQ(MeshOf(trail).vertexCount(), 0);

  MovePen(pen, {40.0f, 0.0f, -1.0f});
  // A jump of 40 units is not filled in with points between: one pair plus the zero tail makes 4
  // vertices.
  EXPECT_EQ(MeshOf(trail).vertexCount(), 4);
  EXPECT_FLOAT_EQ(MeshOf(trail).vertices()[0].x, 40.0f);
  Steps(3);  // the pen stays: no more pairs
  EXPECT_EQ(MeshOf(trail).vertexCount(), 4);

  MovePen(pen, {80.0f, 0.0f, -1.0f});
  EXPECT_EQ(MeshOf(trail).vertexCount(), 6);
}

TEST_P(StrokeBodyTest, AWidthChangeOnlyWidensLaterPairs) {
  GameObject* pen = Pen();
  GameObject* trail = TrailOf(pen);
  Step();
  MovePen(pen, {1.0f, 0.0f, -1.0f});
  SetWidth(0.8f);
  MovePen(pen, {2.0f, 0.0f, -1.0f});

  const auto& v = MeshOf(trail).vertices();
  // Left minus right within one pair gives the full width. The older pair keeps the 0.12 it was
  // laid with, since laid vertices are not recomputed from the current width.
  EXPECT_NEAR(v[1].y - v[0].y, 0.8f, 1e-6f);   // newest pair
  EXPECT_NEAR(v[3].y - v[2].y, 0.12f, 1e-6f);  // the pair before the change
}

TEST_P(StrokeBodyTest, TheRibbonFollowsTheTurnsOfThePen) {
  GameObject* pen = Pen();
  GameObject* trail = TrailOf(pen);
  Step();
  MovePen(pen, {0.0f, 1.0f, -1.0f});  // straight up: the ribbon lies across x

  const auto& v = MeshOf(trail).vertices();
  EXPECT_EQ(v[0], Vector3(0.06f, 1.0f, -1.0f));
  EXPECT_EQ(v[1], Vector3(-0.06f, 1.0f, -1.0f));
  const auto& left = isCar() ? pen->GetComponent<TrailRendererWith2DCollider>()->leftVertices
                             : pen->GetComponent<Trail_Tile>()->leftVertices;
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].centerPosition, Vector3(0.0f, 1.0f, -1.0f));
  // This is the sideways direction, not the travel: moving by (0, 1) turns clockwise to (1, 0).
  // The right edge lies half a width along it, at x = 0.06, and the left edge as far the other
  // way.
  EXPECT_EQ(left[0].derivedDirection, Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(left[0].creationTime, platform::Time::time());
}

TEST_P(StrokeBodyTest, ADeletedStrokeEndsACarPenButARoadPenDrawsOn) {
  GameObject* pen = Pen();
  Step();
  MovePen(pen, {1.0f, 0.0f, -1.0f});
  massive->DeleteLastTrail();
  Step();  // the stroke goes at the end of this frame
  // The raw pointer dangles once the car pen destroys itself, so survival is asked of the Ref, and
  // the pen is dereferenced afterwards only in the road branch.
  platform::Ref<GameObject> penRef = pen;
  MovePen(pen, {2.0f, 0.0f, -1.0f});
  Step();

  if (isCar()) {
    EXPECT_FALSE(penRef);
  } else {
    ASSERT_TRUE(penRef);
    // The pairs at x = 1 and x = 2: the road pen goes on adding to its own lists although the
    // object showing them is gone.
    EXPECT_EQ(pen->GetComponent<Trail_Tile>()->leftVertices.size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, StrokeBodyTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "Car" : "Road";
                         });

class CarStrokeDepthTest : public testing_support::StrokeWorld {
 protected:
  void SetUp() override {
    StrokeWorld::SetUp();
    MakeWorkshop();
    Step();
  }
  // Only the pen is destroyed; the stroke stays behind as a child of the car, so repeated calls
  // pile strokes up as a player's would.
  float NewStrokeDepth() {
    GameObject* pen = platform::Instantiate(CarPen(), {0, 0, -1}, platform::Quaternion::identity());
    const float depth =
        pen->GetComponent<TrailRendererWith2DCollider>()->trail->transform()->position().z;
    platform::Destroy(pen);
    Step();
    return depth;
  }
};

TEST_F(CarStrokeDepthTest, StrokesStepTowardsTheCameraFromZ) {
  TrailRendererWith2DCollider::z = 5.0f;
  EXPECT_FLOAT_EQ(NewStrokeDepth(), 5.0f);
  // The store holds the offset for the next stroke, not the last one: after the first stroke at 5
  // it reads 0.001, and the second then lies at 5 - 0.001 = 4.999.
  EXPECT_FLOAT_EQ(StoredPreferences::GetFloat(StoredPreferences::kZStep), 0.001f);
  EXPECT_FLOAT_EQ(NewStrokeDepth(), 4.999f);
  EXPECT_FLOAT_EQ(NewStrokeDepth(), 4.998f);
  EXPECT_FLOAT_EQ(StoredPreferences::GetFloat(StoredPreferences::kZStep), 0.003f);
}

TEST_F(CarStrokeDepthTest, TheStepCarriesOnFromTheStoreButTheFirstStrokeLiesAtZ) {
  StoredPreferences::SetFloat(StoredPreferences::kZStep, 0.25f);
  EXPECT_FLOAT_EQ(NewStrokeDepth(), 0.0f);
  // The first stroke took the stored 0.25 and moved it on to 0.251, which places this one at 0 -
  // 0.251. Drawing it leaves 0.252 for the next.
  EXPECT_FLOAT_EQ(NewStrokeDepth(), -0.251f);
  EXPECT_FLOAT_EQ(TrailRendererWith2DCollider::zStep, 0.252f);
}

// However many strokes a player draws over however many runs, each new one
// lies in front of the car's others and all stay behind the wheels (depth
// 0), well in front of the camera; a stored step that is damaged too.
TEST_F(CarStrokeDepthTest, TheStepStaysBoundedAndTheNewestStrokeStaysInFront) {
  struct Case {
    const char* name;
    float stored;
    int strokes;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // At 0.001 a stroke, 2500 strokes would add up to 2.5, past the limit of 2 checked below, so
  // that case meets the bound in mid-session. A stored 14.9 used as it is would give 5 - 14.9, far
  // in front of the wheels.
  for (const Case& c : {Case{"after many runs", 14.9f, 30}, Case{"one long session", 0.0f, 2500},
                        Case{"stored as no number", nan, 5}, Case{"stored below 0", -3.0f, 5},
                        Case{"stored huge", 1e30f, 5}}) {
    StoredPreferences::SetFloat(StoredPreferences::kZStep, c.stored);
    TrailRendererWith2DCollider::z = 5.0f;
    // Zero in memory with a value in the store is how a new run begins, so each case has to take
    // up its stored step afresh.
    TrailRendererWith2DCollider::zStep = 0.0f;
    // Destroy takes effect only with the Step below, so the child count and indexes hold still
    // during this loop.
    for (int i = 0; i < car->transform()->childCount(); ++i)
      platform::Destroy(car->transform()->GetChild(i)->gameObject());
    Step();
    std::vector<GameObject*> drawn;
    for (int i = 0; i < c.strokes; ++i) {
      // The returned depth is ignored on purpose: depths are read again once all strokes are
      // drawn, so the order must hold among their final positions.
      NewStrokeDepth();
      drawn.push_back(car->transform()->GetChild(car->transform()->childCount() - 1)->gameObject());
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const float d = drawn[i]->transform()->position().z;
      ASSERT_GT(d, 0.0f) << c.name << ": stroke " << i << " has come in front of the wheels";
      ASSERT_LT(d, 8.0f) << c.name << ": stroke " << i;
      // The comparison is strict, so two strokes at the same depth fail too, as does a depth that
      // is not a number.
      if (i > 0) {
        ASSERT_LT(d, drawn[i - 1]->transform()->position().z)
            << c.name << ": stroke " << i << " lies behind the one before";
      }
    }
    EXPECT_LE(TrailRendererWith2DCollider::zStep, 2.0f) << c.name;
  }
}

TEST_F(CarStrokeDepthTest, ACarStrokeIsPartOfTheCarBody) {
  GameObject* pen = platform::Instantiate(CarPen(), {0, 0, -1}, platform::Quaternion::identity());
  Step();
  for (float x : {1.0f, 2.0f, 3.0f}) {
    pen->transform()->SetPosition({x, 0.5f, -1.0f});
    Step();
  }
  GameObject* trail = pen->GetComponent<TrailRendererWith2DCollider>()->trail.get();
  // The point lies on the stroke's centre line, 0.06 from either edge, so it is found only if the
  // collider is filled. The mask keeps colliders on other layers from answering instead.
  auto* hit = platform::Physics2D::OverlapPoint({2.0f, 0.5f}, 1 << platform::Layers::CarStrokes);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject(), trail);
  // The stroke resolves to its parent's rigidbody, so its collider moves and collides as part of
  // the car.
  EXPECT_EQ(hit->attachedRigidbody(), car->GetComponent<platform::Rigidbody2D>());
}

TEST_F(CarStrokeDepthTest, WithoutAWorkshopACarStrokeStandsLooseAndSaysWhy) {
  platform::Destroy(camera);
  Step();
  // Must be in place before the pen is made, because the complaint is raised while Instantiate
  // runs, not on a later frame.
  platform::SceneCheck::Tolerate broken;
  GameObject* pen = platform::Instantiate(CarPen(), {0, 0, -1}, platform::Quaternion::identity());
  GameObject* trail = pen->GetComponent<TrailRendererWith2DCollider>()->trail.get();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->transform()->parent(), nullptr);
  EXPECT_TRUE(testing_support::LogContains("without a workshop"));
  EXPECT_EQ(broken.count(), 1);
  pen->transform()->SetPosition({1, 0, -1});
  Step();
  EXPECT_EQ(trail->GetComponent<platform::MeshFilter>()->mesh()->vertexCount(), 4);
}

class TileTest : public testing_support::World {};

TEST_F(TileTest, KeepsAUnitSquareAroundTheObject) {
  GameObject* go = GameObject::Create("Square");
  auto* edge = go->AddComponent<platform::EdgeCollider2D>();
  go->AddComponent<game::Tile>();
  Step();
  // An edge collider does not close itself, so the first corner is repeated as a fifth point.
  const std::vector<Vector2> square{
      {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};
  EXPECT_EQ(edge->points(), square);
  // Overwriting the points shows that Tile sets the square again on a later frame, not just once
  // at its start.
  edge->SetPoints({{0, 0}, {3, 3}});
  Step();
  EXPECT_EQ(edge->points(), square);
}

}  // namespace
