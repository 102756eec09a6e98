// Colliders of one body that collide alike share their pieces: a piece the
// others cover gets no fixture, the body weighs and balances as drawn, and
// what was covered collides again once what covered it is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/world.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using namespace platform;

class CoveredCollidersTest : public testing_support::World {
 protected:
  // A box of its own on a child of `body`, as each stroke of a car is.
  static BoxCollider2D* Part(GameObject* body, Vector2 size, Vector2 offset) {
    GameObject* go = GameObject::Create("Trail", body->transform());
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetOffset(offset);
    return box;
  }
  static b2Body* Box2DBody(const Rigidbody2D* rb) {
    for (b2Body* b = PhysicsWorld2D::Current()->world().GetBodyList(); b; b = b->GetNext())
      if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) return b;
    return nullptr;
  }
};

TEST_F(CoveredCollidersTest, OnlyAPieceTheAlikeOthersCoverLosesItsFixtureAndTheMassStays) {
  struct Case {
    std::string name;
    std::function<void(BoxCollider2D&)> set;  // what makes the covered one differ, if anything
    int fixtures;
  };
  const std::vector<Case> cases = {
      {"alike", [](BoxCollider2D&) {}, 0},
      {"other friction",
       [](BoxCollider2D& c) { c.SetSharedMaterial(PhysicsMaterial2D::Create("grip", 0.9f)); }, 1},
      {"other bounciness",
       [](BoxCollider2D& c) {
         c.SetSharedMaterial(PhysicsMaterial2D::Create("bouncy", 0.4f, 0.5f));
       },
       1},
      {"a trigger", [](BoxCollider2D& c) { c.SetIsTrigger(true); }, 1},
      {"another layer", [](BoxCollider2D& c) { c.gameObject()->layer = 3; }, 1},
  };
  struct Mass {
    Vector2 center;
    float inertia, box2dMass, box2dInertia;
  };
  std::vector<Mass> masses;
  BoxCollider2D* relayered = nullptr;
  Rigidbody2D* relayeredBody = nullptr;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(Vector2{10.0f * static_cast<float>(i), 0.0f});
    auto* rb = car->AddComponent<Rigidbody2D>();
    // The left and right halves overlap and cover the middle square.
    BoxCollider2D* middle = Part(car, {1.0f, 1.0f}, {0.0f, 0.0f});
    BoxCollider2D* left = Part(car, {1.2f, 1.4f}, {-0.3f, 0.1f});
    BoxCollider2D* right = Part(car, {1.2f, 1.4f}, {0.3f, 0.1f});
    k.set(*middle);
    if (k.name == "another layer") {
      relayered = middle;
      relayeredBody = rb;
    }
    EXPECT_EQ(middle->shapeCount(), k.fixtures) << k.name;
    EXPECT_EQ(left->shapeCount(), 1) << k.name;
    EXPECT_EQ(right->shapeCount(), 1) << k.name;
    const b2Body* b = Box2DBody(rb);
    ASSERT_NE(b, nullptr);
    masses.push_back({rb->centerOfMass(), rb->inertia(), b->GetMass(), b->GetInertia()});
    // Queries still find it where it was drawn, as the eraser needs.
    const Vector2 inside = Vector2{10.0f * static_cast<float>(i), 0.0f};
    EXPECT_TRUE(middle->OverlapPoint(inside)) << k.name;
    const auto under = Physics2D::OverlapCircleAll(inside, 0.05f, ~0);
    EXPECT_NE(std::find(under.begin(), under.end(), middle), under.end()) << k.name;
  }
  for (std::size_t i = 1; i < masses.size(); ++i) {
    EXPECT_FLOAT_EQ(masses[i].center.x, masses[0].center.x) << cases[i].name;
    EXPECT_FLOAT_EQ(masses[i].center.y, masses[0].center.y) << cases[i].name;
    EXPECT_FLOAT_EQ(masses[i].inertia, masses[0].inertia) << cases[i].name;
    EXPECT_FLOAT_EQ(masses[i].box2dMass, masses[0].box2dMass) << cases[i].name;
    EXPECT_FLOAT_EQ(masses[i].box2dInertia, masses[0].box2dInertia) << cases[i].name;
  }
  // Back on the others' layer with nothing rebuilt: it goes, and the body
  // Box2D moves keeps the mass it had.
  ASSERT_NE(relayered, nullptr);
  relayered->gameObject()->layer = 0;
  EXPECT_EQ(relayered->shapeCount(), 0);
  EXPECT_FLOAT_EQ(Box2DBody(relayeredBody)->GetMass(), masses[0].box2dMass);
  EXPECT_FLOAT_EQ(Box2DBody(relayeredBody)->GetInertia(), masses[0].box2dInertia);
}

TEST_F(CoveredCollidersTest, WhenTheCoveringColliderGoesTheCoveredOneStandsOnTheGroundAgain) {
  struct Case {
    std::string name;
    std::function<void(BoxCollider2D&)> leave;
    float restY;  // where the body comes to rest afterwards
  };
  const std::vector<Case> cases = {
      {"destroyed", [](BoxCollider2D& c) { Destroy(c.gameObject()); }, 0.5f},
      {"switched off", [](BoxCollider2D& c) { c.SetEnabled(false); }, 0.5f},
      {"moved to another body",
       [](BoxCollider2D& c) {
         GameObject* other = GameObject::Create("Other");
         other->transform()->SetPosition(c.transform()->position() + Vector3(0.0f, 50.0f, 0.0f));
         other->AddComponent<Rigidbody2D>();
         c.transform()->SetParent(other->transform(), false);
       },
       0.5f},
      {"moved up its body",
       [](BoxCollider2D& c) {
         c.transform()->SetLocalPosition({0.0f, 1.6f, 0.0f});
       },
       0.5f},
      {"made small",
       [](BoxCollider2D& c) {
         c.SetSize({0.4f, 0.4f});
       },
       0.5f},
      // Still there and still holding the body up, but no longer alike.
      {"put on another layer", [](BoxCollider2D& c) { c.gameObject()->layer = 3; }, 1.0f},
  };
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition(Vector2{0.0f, -0.5f});
  ground->AddComponent<BoxCollider2D>()->SetSize({200.0f, 1.0f});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& k = cases[i];
    const float x = 10.0f * static_cast<float>(i);
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(Vector2{x, 2.0f});
    auto* rb = car->AddComponent<Rigidbody2D>();
    BoxCollider2D* inner = Part(car, {1.0f, 1.0f}, {0.0f, 0.0f});
    BoxCollider2D* outer = Part(car, {2.0f, 2.0f}, {0.0f, 0.0f});
    Steps(90);
    EXPECT_EQ(inner->shapeCount(), 0) << k.name;
    EXPECT_NEAR(rb->position().y, 1.0f, 0.05f) << k.name << ": resting on the outer box";
    k.leave(*outer);
    Steps(90);
    EXPECT_EQ(inner->shapeCount(), 1) << k.name;
    EXPECT_NEAR(rb->position().y, k.restY, 0.05f) << k.name;
    EXPECT_NEAR(rb->position().x, x, 0.05f) << k.name;
  }
}

}  // namespace
