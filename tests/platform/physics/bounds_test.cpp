// What Box2D would abort on never reaches it: shapes, bodies and joints
// beyond the world's bound or with no area are refused or taken out of the
// simulation with a log line, and the rest of the world runs on. Each case
// runs in a child process, so that one that aborts fails on its own line.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_bounds2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"

namespace {

using namespace platform;

constexpr int kRanThrough = 0;
constexpr int kWentNonFinite = 3;
constexpr int kNotLogged = 4;

class BoundsTest : public testing_support::World {
 protected:
  std::vector<GameObject*> made;

  GameObject* Make(const char* name, Vector2 at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    made.push_back(go);
    return go;
  }
  Rigidbody2D* Box(const char* name, Vector2 at) {
    GameObject* go = Make(name, at);
    go->AddComponent<BoxCollider2D>();
    return go->AddComponent<Rigidbody2D>();
  }
  // A car of one box and a wheel on a joint, standing on the ground.
  Rigidbody2D* Car(Vector2 at) {
    Rigidbody2D* car = Box("car", at);
    GameObject* w = Make("wheel", {at.x + 0.4f, at.y - 0.6f});
    w->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    car->gameObject()->AddComponent<WheelJoint2D>()->SetConnectedBody(
        w->AddComponent<Rigidbody2D>());
    return car;
  }

  // Runs one case in a child: builds, steps two seconds (calling `during`
  // after the tenth frame) and exits with what it saw; an abort shows as
  // 128 + the signal.
  int RunInChild(const std::function<void()>& build, const std::function<void()>& during,
                 const std::string& log) {
    const pid_t pid = fork();
    if (pid == 0) {
      GameObject* ground = Make("ground", {0, -1});
      ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
      Box("bystander", {-5, 0.5f});
      build();
      for (int i = 0; i < 120; ++i) {
        Step();
        if (i == 10 && during) during();
      }
      for (GameObject* go : made) {
        const Vector3 p = go->transform()->position();
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::_Exit(kWentNonFinite);
      }
      // The bystander fell onto the ground and rests there: the world ran on.
      if (std::abs(made[1]->transform()->position().y) > 0.1f) std::_Exit(kWentNonFinite);
      std::_Exit(testing_support::LogContains(log) ? kRanThrough : kNotLogged);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(BoundsTest, WhatBox2DWouldAbortOnIsRefusedOrStoppedWithALogLine) {
  constexpr float kFar = 1e20f;
  const char* kLeftOut = "beyond the world's bound or have no area; left out";
  const char* kTakenOut = "taken out of the simulation";
  struct Case {
    const char* name;
    std::function<void()> build;
    std::function<void()> during;  // between steps, if anything
    const char* log;
  };
  const std::vector<Case> cases = {
      {"a stroke scaled by 1e20",
       [&] {
         Box("s", {0, 1})->transform()->SetLocalScale({kFar, kFar, 1});
       },
       nullptr, kLeftOut},
      {"a box 1e20 across",
       [&] {
         Box("s", {0, 1})->gameObject()->GetComponent<BoxCollider2D>()->SetSize({kFar, kFar});
       },
       nullptr, kLeftOut},
      {"a wheel 1e19 across",
       [&] {
         Car({0, 1});
         GameObject::Find("wheel")->transform()->SetLocalScale({1e19f, 1e19f, 1});
       },
       nullptr, kLeftOut},
      {"a road scaled by 1e20",
       [&] {
         GameObject* road = Make("road", {0, 0});
         road->AddComponent<EdgeCollider2D>()->SetPoints({{-1, 0}, {0, 0.2f}, {1, 0}});
         road->transform()->SetLocalScale({kFar, kFar, 1});
         Car({0, 1});
       },
       nullptr, kLeftOut},
      {"a car stroke 1e20 from its car",
       [&] {
         Rigidbody2D* car = Car({0, 1});
         GameObject* s = Make("stroke", {0, 0}, car->transform());
         s->AddComponent<PolygonCollider2D>()->SetPath(
             0, {{kFar, 0}, {kFar + 1e15f, 0}, {kFar, 1e15f}});
       },
       nullptr, kLeftOut},
      {"a car placed at 1e20",
       [&] {
         Car({kFar, 1});
       },
       nullptr, kTakenOut},
      {"a car carried to 1e20 while it runs",
       [&] {
         Car({0, 1});
       },
       [] {
         GameObject::Find("car")->transform()->SetPosition({kFar, kFar});
       },
       kTakenOut},
      {"a car on a road 1e20 away",
       [&] {
         Make("far road", {kFar, 0})->AddComponent<BoxCollider2D>()->SetSize({1e19f, 1});
         Car({kFar, 1})->SetVelocity({1e6f, -1e6f});
       },
       nullptr, kTakenOut},
      {"a wheel anchored 1e20 away",
       [&] {
         Car({0, 1})->gameObject()->GetComponent<WheelJoint2D>()->SetAnchor({kFar, kFar});
       },
       nullptr, "it does nothing"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunInChild(c.build, c.during, c.log), kRanThrough) << c.name;
}

TEST(PhysicsBounds, ShapesBox2DCannotTakeAreDropped) {
  using B = PhysicsBounds2D;
  const auto piece = [](std::vector<Vector2> v) {
    ConvexPiece2D p;
    p.count = static_cast<int>(v.size());
    for (int i = 0; i < p.count; ++i) p.v[i] = v[i];
    return p;
  };
  ColliderShapes2D shapes;
  shapes.polygons = {piece({{0, 0}, {1, 0}, {0, 1}}), piece({{0, 0}, {0, 1}, {1, 0}}),  // clockwise
                     piece({{0, 0}, {1, 0}, {2, 0}}),                                   // no area
                     piece({{0, 0}, {2e6f, 0}, {0, 1}}),              // beyond the bound
                     piece({{0, 0}, {1, 0}, {0.2f, 0.2f}, {0, 1}})};  // not convex
  shapes.circles = {{{0, 0}, 0.5f}, {{0, 0}, 0.0f}, {{9.9e5f, 0}, 2e4f}};
  shapes.chains = {CleanChain2D{{{0, 0}, {1, 0}}},
                   CleanChain2D{{{0, 0}, {0.004f, 0}, {1, 0}}},  // closer than the slop
                   CleanChain2D{{{0, 0}, {1e7f, 0}}}};
  EXPECT_EQ(B::DropUnsound(shapes), 8);
  ASSERT_EQ(shapes.polygons.size(), 1u);
  EXPECT_EQ(shapes.polygons[0].v[1].x, 1.0f);
  EXPECT_EQ(shapes.circles.size(), 1u);
  EXPECT_EQ(shapes.chains.size(), 1u);
  EXPECT_TRUE(B::Within(Vector2{-1e6f, 1e6f}));
  EXPECT_FALSE(B::Within(Vector2{0, 1.1e6f}));
  EXPECT_FALSE(B::Within(std::nanf("")));
}

}  // namespace
