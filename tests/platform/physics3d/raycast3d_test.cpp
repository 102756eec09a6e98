// Ray casts in the small 3D world: boxes turned and scaled with their
// objects, height-field terrains, the nearest of several, and what a cast
// does not see.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/world.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/physics3d/box_collider.h"
#include "platform/physics3d/physics3d.h"
#include "platform/physics3d/terrain.h"
#include "platform/physics3d/terrain_collider.h"

namespace {

using platform::GameObject;
using platform::Physics3D;
using platform::RaycastHit;
using platform::Vector3;

// Casts rays at boxes and height-field terrains whose hit points, normals and distances can be
// worked out by hand, and compares the results within a tolerance. The fixture's Box and Ground
// build the targets, and each test then casts directly against the world, mostly without stepping
// it. Misses are checked as closely as hits: rays that pass beside, point away, start inside, fall
// short or leave the grid. The last test casts nothing and checks which height data a terrain
// accepts.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class Raycast3DTest : public testing_support::World {
 protected:
  // The size is multiplied by the object's scale: a side of 2 with scale 2 reaches 2 units from
  // the centre, not 1.
  GameObject* Box(Vector3 at, Vector3 size, platform::Quaternion turn = {},
                  Vector3 scale = Vector3::one()) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(turn);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<platform::BoxCollider>()->size = size;
    return go;
  }
  // A terrain of n × n samples over `size` × `size` units from `corner`,
  // its height at sample (x, z) given by h.
  GameObject* Ground(Vector3 corner, int n, float size, float (*h)(int, int)) {
    // The object's position is the corner with the lowest x and z, not the middle. Samples lie
    // size / (n - 1) apart, so 11 over 100 units are 10 apart.
    GameObject* go = GameObject::Create("Terrain");
    go->transform()->SetPosition(corner);
    std::vector<float> heights;
    // Rows run along x, one after another in z, so sample (x, z) lands at index z * n + x.
    // Swapping the loops would turn the terrain on its side.
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) heights.push_back(h(x, z));
    EXPECT_TRUE(go->AddComponent<platform::Terrain>()->SetHeights(n, heights, {size, size}));
    go->AddComponent<platform::TerrainCollider>();
    return go;
  }
};

TEST_F(Raycast3DTest, ABoxIsMetOnTheFaceTheRayComesAt) {
  struct Case {
    const char* what;
    Vector3 origin, direction;
    platform::Quaternion turn;
    Vector3 scale;
    bool hits;
    Vector3 point, normal;
  };
  const platform::Quaternion none{};
  // The box has faces 1 from the origin. Turned by 45 degrees its outline is |x| + |y| = √2, so a
  // ray at y = 0.3 coming from +x meets it at x = √2 - 0.3, about 1.11, on a face whose normal
  // points equally along x and y.
  const std::vector<Case> cases = {
      {"from above", {0, 10, 0}, {0, -1, 0}, none, {1, 1, 1}, true, {0, 1, 0}, {0, 1, 0}},
      {"from the side",
       {-10, 0.5f, 0},
       {1, 0, 0},
       none,
       {1, 1, 1},
       true,
       {-1, 0.5f, 0},
       {-1, 0, 0}},
      {"from below",
       {0.5f, -10, -0.5f},
       {0, 1, 0},
       none,
       {1, 1, 1},
       true,
       {0.5f, -1, -0.5f},
       {0, -1, 0}},
      {"scaled twice as tall", {0, 10, 0}, {0, -1, 0}, none, {1, 2, 1}, true, {0, 2, 0}, {0, 1, 0}},
      {"turned 45° counter-clockwise, from +x",
       {10, 0.3f, 0},
       {-1, 0, 0},
       platform::Quaternion::Euler(0, 0, 45),
       {1, 1, 1},
       true,
       {std::sqrt(2.0f) - 0.3f, 0.3f, 0},
       {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
      {"passing beside", {1.5f, 10, 0}, {0, -1, 0}, none, {1, 1, 1}, false, {}, {}},
      {"pointing away", {0, 10, 0}, {0, 1, 0}, none, {1, 1, 1}, false, {}, {}},
      {"starting inside", {0, 0, 0}, {0, -1, 0}, none, {1, 1, 1}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* box = Box({0, 0, 0}, {2, 2, 2}, c.turn, c.scale);
    // A fresh hit for each case, so a miss cannot show the result of the case before.
    RaycastHit hit;
    ASSERT_EQ(Physics3D::Raycast(c.origin, c.direction, hit), c.hits);
    if (c.hits) {
      ExpectNear(hit.point, c.point);
      ExpectNear(hit.normal, c.normal);
      EXPECT_NEAR(hit.distance, Vector3::Distance(c.origin, c.point), 1e-4f);
      EXPECT_EQ(hit.transform(), box->transform());
    } else {
      EXPECT_FALSE(hit);
    }
    platform::Destroy(box);
    // The step follows the destroy so that the old box is gone before the next one is built in the
    // same place.
    Step();
  }
}

TEST_F(Raycast3DTest, TheNearestColliderWithinReachOfTheMaskIsMet) {
  GameObject* low = Box({0, 0, 0}, {4, 1, 4});
  GameObject* high = Box({0, 5, 0}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics3D::Raycast({0, 100, 0}, {0, -3, 0}, hit)) << "any length of direction";
  EXPECT_EQ(hit.transform(), high->transform());
  // The top of the high box is at 5.5, and 100 - 5.5 = 94.5. The distance is in world units even
  // though the direction has length 3; counted in direction lengths it would be 31.5.
  EXPECT_NEAR(hit.distance, 94.5f, 1e-3f);
  EXPECT_FALSE(Physics3D::Raycast({0, 100, 0}, {0, -1, 0}, hit, 94.0f)) << "out of reach";

  high->layer = platform::Physics3D::kIgnoreRaycastLayer;
  ASSERT_TRUE(Physics3D::Raycast({0, 100, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.transform(), low->transform()) << "Ignore Raycast is not seen by default";
  // The mask holds one bit per layer, so naming the layer explicitly brings back a box that the
  // default mask leaves out.
  ASSERT_TRUE(Physics3D::Raycast({0, 100, 0}, {0, -1, 0}, hit, 1000.0f,
                                 1 << Physics3D::kIgnoreRaycastLayer));
  EXPECT_EQ(hit.transform(), high->transform()) << "only its layer in the mask";

  low->SetActive(false);
  high->GetComponent<platform::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics3D::Raycast({0, 100, 0}, {0, -1, 0}, hit)) << "inactive and switched off";
  EXPECT_FALSE(Physics3D::Raycast({0, 100, 0}, {0, 0, 0}, hit)) << "no direction";
  EXPECT_FALSE(Physics3D::Raycast({0, NAN, 0}, {0, -1, 0}, hit));
}

TEST_F(Raycast3DTest, AVerticalRayFindsTheGroundAndItsSlope) {
  // 11 × 11 samples over 100 units from a corner 1 up: a ramp rising 1
  // along x for every 10.
  Ground({-50, 1, -50}, 11, 100.0f, [](int x, int) { return static_cast<float>(x); });
  // The ramp rises 0.1 per unit, so its normal is (-0.1, 1, 0) divided by its length, √1.01.
  const float n = 1.0f / std::sqrt(1.01f);
  struct Case {
    float x, z;
    float y;  // expected ground height
  };
  // The expected height is 1 + (x + 50) / 10: x = 13.7 gives 1 + 6.37 = 7.37. Two cases stand on
  // opposite corners of the grid, which still count as ground, while half a unit past the edge
  // does not.
  for (const Case& c : {Case{-50, -50, 1}, Case{-45, 3, 1.5f}, Case{0, 0, 6}, Case{0.0f, 20.0f, 6},
                        Case{13.7f, -8.2f, 7.37f}, Case{50, 50, 11}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    RaycastHit hit;
    ASSERT_TRUE(Physics3D::Raycast({c.x, 500, c.z}, {0, -1, 0}, hit, 1000.0f));
    ExpectNear(hit.point, {c.x, c.y, c.z}, 1e-3f);
    ExpectNear(hit.normal, {-0.1f * n, n, 0}, 1e-4f);
    EXPECT_NEAR(hit.distance, 500.0f - c.y, 1e-3f);
  }
  RaycastHit hit;
  EXPECT_FALSE(Physics3D::Raycast({50.5f, 500, 0}, {0, -1, 0}, hit, 1000.0f)) << "off the grid";
  // The ground at x = 0 is at height 6, so it lies 494 below the origin of the ray.
  EXPECT_FALSE(Physics3D::Raycast({0, 500, 0}, {0, -1, 0}, hit, 400.0f)) << "out of reach";
  ASSERT_TRUE(Physics3D::Raycast({0, -500, 0}, {0, 1, 0}, hit, 1000.0f)) << "from below too";
  EXPECT_LT(hit.normal.y, 0.0f) << "facing the ray";
}

TEST_F(Raycast3DTest, ASlantedRayMeetsTheFirstHillOnItsWay) {
  // A bump at sample (5, 5) of a flat 11 × 11 grid over 10 units.
  GameObject* g =
      Ground({0, 0, 0}, 11, 10.0f, [](int x, int z) { return x == 5 && z == 5 ? 4.0f : 0.0f; });
  RaycastHit hit;
  // Along z = 5, going down towards +x: the bump's side at x in 4..5.
  const Vector3 from{-2, 3, 5};
  // The ray's height is 2.8 - 0.1x and the bump's side rises as 4(x - 4), so they meet at x = 18.8
  // / 4.1, about 4.59, at a height of about 2.34. The ray starts outside the grid and has to be
  // followed across flat cells before it gets there.
  ASSERT_TRUE(Physics3D::Raycast(from, Vector3{1, -0.1f, 0}, hit));
  EXPECT_GT(hit.point.x, 4.0f);
  EXPECT_LT(hit.point.x, 5.0f);
  // Ties the cast to SampleHeight: both must read the same surface between samples.
  EXPECT_NEAR(hit.point.y, g->GetComponent<platform::Terrain>()->SampleHeight(hit.point), 1e-3f);
  // Beside the bump the same ray would reach height 0 only at x = 28: it
  // leaves the grid (at x = 10) still above the ground.
  EXPECT_FALSE(Physics3D::Raycast({-2, 3, 1}, Vector3{1, -0.1f, 0}, hit));
}

TEST_F(Raycast3DTest, BadHeightsAreRefusedAndTheTerrainKeepsItsOwn) {
  GameObject* go = GameObject::Create("Terrain");
  auto* t = go->AddComponent<platform::Terrain>();
  // Each call breaks one rule: at least two samples a side, exactly n * n heights (9 for n = 3,
  // not 4), finite heights, and an extent above zero.
  EXPECT_FALSE(t->SetHeights(1, {0.0f}, {1, 1}));
  EXPECT_FALSE(t->SetHeights(3, {0, 0, 0, 0}, {1, 1}));
  EXPECT_FALSE(t->SetHeights(2, {0, NAN, 0, 0}, {1, 1}));
  EXPECT_FALSE(t->SetHeights(2, {0, 0, 0, 0}, {0, 1}));
  EXPECT_TRUE(testing_support::LogContains("Terrain on Terrain:"));
  // A refused call changes nothing, so the terrain still has the 2 × 2 flat grid it was created
  // with.
  EXPECT_EQ(t->resolution(), 2);
  EXPECT_EQ(t->heights(), (std::vector<float>{0, 0, 0, 0}));
  EXPECT_TRUE(t->SetHeights(3, {0, 1, 2, 0, 1, 2, 0, 1, 2}, {4, 4}));
  // Three samples over 4 units are 2 apart, so x = 1 is halfway between heights 0 and 1. The rows
  // are equal, so z does not matter.
  EXPECT_NEAR(t->SampleHeight({1, 0, 3}), 0.5f, 1e-4f);
}

}  // namespace
