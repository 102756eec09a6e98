/*
 * Checks how a transform combines its local values with those of its ancestors, and what changing
 * parents, reordering children or passing bad values does to it. Objects are linked into small
 * hierarchies and then read back in world space, in local space or by path. Floating-point results
 * go through ExpectNear, because rotations leave small rounding errors.
 */
#include <gtest/gtest.h>

#include "common/world.h"

namespace {

using namespace platform;

class TransformTest : public testing_support::World {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, WorldPlacementComposesDownTheChain) {
  Transform* car = GameObject::Create("Car")->transform();
  car->SetPosition({10, 0, 0});
  car->SetRotation(Quaternion::Euler(0, 0, 90));
  car->SetLocalScale({2, 2, 1});
  Transform* stroke = GameObject::Create("Trail", car)->transform();
  stroke->SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then position: (1,0,0) doubled is (2,0,0), turned by 90
  // degrees it is (0,2,0), and moved by the car it is (10,2,0).
  ExpectNear(stroke->position(), {10, 2, 0});
  EXPECT_NEAR(stroke->eulerAngles().z, 90.0f, 1e-3f);
  ExpectNear(stroke->lossyScale(), {2, 2, 1});
  ExpectNear(stroke->InverseTransformPoint(stroke->TransformPoint({3, -1, 0})), {3, -1, 0});
  // A direction takes the rotation but not the scale, so its length stays 1 instead of 2.
  ExpectNear(stroke->right(), {0, 1, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
  Transform* a = GameObject::Create("a")->transform();
  a->SetPosition({5, 5, 0});
  a->SetRotation(Quaternion::Euler(0, 0, 45));
  a->SetLocalScale({2, 2, 2});
  Transform* b = GameObject::Create("b")->transform();
  b->SetPosition({6, 5, 1});
  b->SetRotation(Quaternion::Euler(0, 0, 30));

  // With true the world placement is kept and the local values are worked out anew; a world scale
  // of 1 under a parent scaled by 2 needs a local scale of 0.5.
  b->SetParent(a, true);
  ExpectNear(b->position(), {6, 5, 1});
  EXPECT_NEAR(b->eulerAngles().z, 30.0f, 1e-3f);
  ExpectNear(b->lossyScale(), {1, 1, 1});

  Transform* c = GameObject::Create("c")->transform();
  c->SetLocalPosition({1, 0, 0});
  // With false the local values stay and the object moves in the world: (1,0,0) doubled and turned
  // by 45 degrees lands near (6.41, 6.41, 0).
  c->SetParent(a, false);
  ExpectNear(c->localPosition(), {1, 0, 0});
  ExpectNear(c->position(), a->TransformPoint({1, 0, 0}));

  // Leaving out the second argument keeps the world placement, just as true does.
  b->SetParent(nullptr);
  ExpectNear(b->position(), {6, 5, 1});
}

TEST_F(TransformTest, ChildrenKeepOrderAndAreFoundByNameOrPath) {
  Transform* root = GameObject::Create("Canvas")->transform();
  Transform* x = GameObject::Create("Panel", root)->transform();
  Transform* y = GameObject::Create("Text", root)->transform();
  Transform* z = GameObject::Create("Text", x)->transform();
  EXPECT_EQ(root->GetChild(0), x);
  EXPECT_EQ(root->GetChild(1), y);
  EXPECT_EQ(root->GetChild(2), nullptr);
  // Find matches direct children for a plain name. A search going down through Panel first would
  // have returned z, which is also called "Text".
  EXPECT_EQ(root->Find("Text"), y);
  EXPECT_EQ(root->Find("Panel/Text"), z);
  EXPECT_EQ(root->Find("Panel/Nothing"), nullptr);
  y->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), y);
  EXPECT_EQ(x->GetSiblingIndex(), 1);
  EXPECT_EQ(z->gameObject()->path(), "Canvas/Panel/Text");
}

TEST_F(TransformTest, RefusesLoopsAndNonFiniteValues) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  // This would make a its own ancestor, and a walk up the parents would never end. The refused
  // call leaves both links as they were.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  a->SetPosition({1, 2, 3});
  // One bad component refuses the whole position, so the zeros for y and z are not stored either.
  a->SetPosition({NAN, 0, 0});
  ExpectNear(a->position(), {1, 2, 3});
}

TEST_F(TransformTest, WorldVersionRisesWhenAnAncestorMoves) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  // Only the parent is moved, yet the child's number must rise, so code that remembers a version
  // can tell that world values read earlier are out of date. The size of the rise is left open.
  const auto seen = b->worldVersion();
  a->SetPosition({1, 0, 0});
  EXPECT_GT(b->worldVersion(), seen);
}

}  // namespace
