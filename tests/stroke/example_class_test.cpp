// The simple pen and the outline thinning it leaves on finished car strokes.
#include "stroke/example_class.h"

#include <gtest/gtest.h>

#include "stroke/polygon_collider_optimizer.h"
#include "stroke/stroke_world.h"

namespace {

using game::ExampleClass;
using game::Massive;
using game::PolygonColliderOptimizer;
using platform::GameObject;
using platform::Vector2;

// Draws with the simple pen through simulated presses, moves and releases, then looks at the pen
// object, the workshop's stroke list and undo log, and the collider outline of the finished
// stroke. A release ends the pen, drops a stroke without area, and otherwise hands the stroke to
// PolygonColliderOptimizer, whose originalPaths keeps the full outline for comparison. The
// workshop has to exist before the pen, since strokes register with it. The parameterised cases at
// the end call the point reduction directly, without a scene.
class ExampleClassTest : public testing_support::StrokeWorld {
 protected:
  void SetUp() override {
    StrokeWorld::SetUp();
    MakeWorkshop();
    GameObject* go = GameObject::Create("Switch");
    // Pointer positions have no depth; the z of -1 expected for the pens below is the one given to
    // this object.
    go->transform()->SetPosition({0.0f, 0.0f, -1.0f});
    pen = go->AddComponent<ExampleClass>();
    pen->pen = CarPen();
    Step();
  }
  // Needs at least one listed stroke, because back() on an empty list is undefined.
  GameObject* Newest() const { return massive->trail.back().get(); }
  // Returns a copy of the first path, so a later thinning does not change an outline already
  // fetched.
  std::vector<Vector2> Outline(GameObject* stroke) const {
    return stroke->GetComponent<platform::PolygonCollider2D>()->GetPath(0);
  }

  ExampleClass* pen = nullptr;
};

TEST_F(ExampleClassTest, ThePenSitsOnThePointerAtTheDepthOfItsPlane) {
  EXPECT_EQ(ExampleClass::instance.get(), pen);
  Press({1.0f, 2.0f});
  ASSERT_TRUE(pen->thisTrail);
  EXPECT_EQ(pen->thisTrail->transform()->position(), platform::Vector3(1.0f, 2.0f, -1.0f));
  EXPECT_EQ(pen->startPos, platform::Vector3(1.0f, 2.0f, -1.0f));
  // No least step and no obstacles: the pen goes wherever the pointer goes.
  Block({1.5f, 2.0f}, {1.0f, 1.0f});
  // The block spans x 1 to 2 and y 1.5 to 2.5, so this point lies inside it, and the move is only
  // about half a unit long.
  Move({1.52f, 2.01f});
  EXPECT_EQ(pen->thisTrail->transform()->position(), platform::Vector3(1.52f, 2.01f, -1.0f));
  Move({2.5f, 2.0f});
  // Release clears thisTrail, so a separate Ref is needed to see whether the pen object itself is
  // gone.
  platform::Ref<GameObject> penObject = pen->thisTrail;
  Release();
  EXPECT_FALSE(pen->thisTrail);
  EXPECT_FALSE(penObject) << "the pen goes with the release";
  EXPECT_EQ(massive->trail.size(), 1u) << "its stroke stays";
}

// A stroke that never covered any area (a tap, or a pen that moved too
// little for a second vertex pair) goes with the release: off the list, out
// of the undo log, out of the scene.
TEST_F(ExampleClassTest, AStrokeWithoutAreaGoesWithTheRelease) {
  struct Case {
    const char* what;
    std::vector<platform::Vector2> moves;
    std::size_t listed;
  };
  // One step lays a single vertex pair, which is just a line; the second step adds another pair
  // and encloses a strip 0.5 long.
  for (const Case& c : {Case{"a tap", {}, 0}, Case{"one step", {{1.5f, 2.0f}}, 0},
                        Case{"two steps", {{1.5f, 2.0f}, {2.0f, 2.0f}}, 1}}) {
    massive->trail.clear();
    Massive::eventLogger.clear();
    Press({1.0f, 2.0f});
    for (platform::Vector2 m : c.moves) Move(m);
    ASSERT_EQ(massive->trail.size(), 1u) << c.what << ": listed while drawn";
    // Taken while the stroke is still listed, as the release may remove the entry it is read from.
    platform::Ref<GameObject> stroke = massive->trail.back().get();
    Release();
    // Destruction takes effect with the frame, so the Ref is checked after a step.
    Step();
    EXPECT_EQ(massive->trail.size(), c.listed) << c.what;
    EXPECT_EQ(Massive::eventLogger.size(), c.listed) << c.what;
    EXPECT_EQ(static_cast<bool>(stroke), c.listed == 1) << c.what;
  }
}

TEST_F(ExampleClassTest, SwitchedOffItDrawsNothing) {
  pen->SetEnabled(false);
  Stroke({-1.0f, 0.0f}, {1.0f, 0.0f}, 10);
  EXPECT_TRUE(massive->trail.empty());
}

TEST_F(ExampleClassTest, TheFirstStrokeKeepsItsWholeOutline) {
  Stroke({-1.0f, 0.0f}, {1.0f, 0.0f}, 20);
  Step();
  GameObject* only = Newest();
  auto* thinning = only->GetComponent<PolygonColliderOptimizer>();
  ASSERT_NE(thinning, nullptr) << "added all the same";
  const std::size_t whole = Outline(only).size();
  EXPECT_GT(whole, 10u);
  // No saved original means that no thinning took place, although the component is there.
  EXPECT_TRUE(thinning->originalPaths.empty());
  Steps(5);
  EXPECT_EQ(Outline(only).size(), whole) << "and it never tries again";
}

TEST_F(ExampleClassTest, AStraightStrokeLongerThanTheToleranceKeepsThreeCorners) {
  // The first stroke keeps its whole outline, so another one has to come before the stroke under
  // test.
  Stroke({-2.0f, 1.5f}, {-1.5f, 1.5f}, 5);
  Stroke({-1.0f, 0.0f}, {1.0f, 0.0f}, 20);
  Step();
  GameObject* newest = Newest();
  auto* thinning = newest->GetComponent<PolygonColliderOptimizer>();
  ASSERT_NE(thinning, nullptr);
  ASSERT_EQ(thinning->originalPaths.size(), 1u);
  const std::vector<Vector2>& full = thinning->originalPaths[0];
  ASSERT_GT(full.size(), 10u);
  // The outline runs down the left edge from the newest pair, then back up
  // the right: newest left, oldest left, newest right stay.
  const std::size_t oldestLeft = full.size() / 2 - 1;
  // With four points the oldest left corner is at index 4 / 2 - 1 = 1. Both oldest corners lie
  // equally far from the line between first and last point, and the left one, met first, stays.
  // The right one is then at most the ribbon's width of 0.12 from the next line and goes.
  EXPECT_EQ(Outline(newest), (std::vector<Vector2>{full.front(), full[oldestLeft], full.back()}));
}

TEST_F(ExampleClassTest, AShortStrokeKeepsItsFirstAndLastPoints) {
  Stroke({-2.0f, 1.5f}, {-1.0f, 1.5f}, 8);
  Stroke({0.0f, 0.0f}, {0.4f, 0.0f}, 4);
  Step();
  // No corner is farther than 0.4 from the line between the ends, so none between them survives.
  // at(0) throws if no original was saved, instead of reading past the end.
  const std::vector<Vector2>& full =
      Newest()->GetComponent<PolygonColliderOptimizer>()->originalPaths.at(0);
  EXPECT_EQ(Outline(Newest()), (std::vector<Vector2>{full.front(), full.back()}));
}

TEST_F(ExampleClassTest, NoThinningWhileTheCarRuns) {
  Stroke({-2.0f, 1.5f}, {-1.0f, 1.5f}, 8);
  Massive::play = true;
  Stroke({-1.0f, 0.0f}, {1.0f, 0.0f}, 10);
  // Here the component itself is absent, unlike on a first stroke, which gets it but stays whole.
  EXPECT_EQ(Newest()->GetComponent<PolygonColliderOptimizer>(), nullptr);
}

struct ReductionCase {
  const char* what;
  std::vector<Vector2> points;
  double tolerance;
  std::vector<Vector2> kept;
};

class DouglasPeuckerTest : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(DouglasPeuckerTest, KeepsWhatTheShapeNeeds) {
  const ReductionCase& c = GetParam();
  // The kept points are input points in their input order, so exact comparison works.
  EXPECT_EQ(PolygonColliderOptimizer::DouglasPeucker(c.points, c.tolerance), c.kept) << c.what;
}

// In the peak case (2, 1) is 1 away from the line between the ends and stays; (1, 0.2) is then
// about 0.27 from the line (0, 0) to (2, 1), under 0.5, and goes. The last two cases have equal
// first and last points, where that line has no direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, DouglasPeuckerTest,
    ::testing::Values(
        ReductionCase{"two points stay", {{0, 0}, {1, 1}}, 0.5, {{0, 0}, {1, 1}}},
        ReductionCase{"a straight run keeps its ends",
                      {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
                      0.1,
                      {{0, 0}, {3, 0}}},
        ReductionCase{"a peak above the tolerance stays",
                      {{0, 0}, {1, 0.2f}, {2, 1}, {3, 0.2f}, {4, 0}},
                      0.5,
                      {{0, 0}, {2, 1}, {4, 0}}},
        ReductionCase{"a point right at the tolerance goes",
                      {{0, 0}, {1, 0.5f}, {2, 0}},
                      0.5,
                      {{0, 0}, {2, 0}}},
        ReductionCase{"a closing copy of the first point is kept, and so is the corner before it",
                      {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
                      0.1,
                      {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        ReductionCase{
            "all on one point stays valid", {{1, 1}, {1, 1}, {1, 1}}, 0.1, {{1, 1}, {1, 1}}}));

}  // namespace
