// Bodies and their colliders: compound shapes through the parent chain,
// transforms and bodies in step, world scale, mass, and bad values.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "common/world.h"
#include "platform/core/debug.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/test_ribbons.h"
#include "platform/physics/wheel_joint2d.h"

namespace {

using namespace platform;

// Ends the run with a message if what it guards has not finished by then,
// so that a hang fails instead of holding the suite up for good.
class Watchdog {
 public:
  Watchdog(std::chrono::seconds limit, std::string what)
      : thread_([this, limit, what = std::move(what)] {
          std::unique_lock<std::mutex> lock(mutex_);
          // The predicate is tested before the first wait and after each wake-up, so work that
          // ended before this thread got going, or a spurious wake-up, does no harm. The result is
          // false only if the limit has passed with done_ still unset.
          if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "%s: not done after %lld s\n", what.c_str(),
                         static_cast<long long>(limit.count()));
            // Ends the process without running destructors, since the guarded thread may never
            // return to do its part.
            std::_Exit(1);
          }
        }) {}
  // Setting done_ under the lock keeps the notice from falling between the watcher's check and its
  // sleep. The lock must be released before the join, as the watcher needs the mutex to wake up
  // and finish.
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  // Must stay the last member: members are built in the order declared, and the thread uses the
  // mutex, the condition variable and done_ as soon as it starts.
  std::thread thread_;
};

class BodiesTest : public testing_support::World {
 protected:
  // A floor 200 wide and 1 thick, centred on y, so its surface is at y + 0.5, which is -0.5 by
  // default.
  GameObject* Ground(float y = -1.0f) {
    GameObject* g = GameObject::Create("ground");
    g->transform()->SetPosition({0, y});
    g->AddComponent<BoxCollider2D>()->SetSize({200, 1});
    return g;
  }
};

TEST_F(BodiesTest, AChildsColliderIsPartOfTheBodyUntilTheChildGetsABodyOfItsOwn) {
  Ground(-1.0f);
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({0, 1});
  auto* carBody = car->AddComponent<Rigidbody2D>();
  GameObject* stroke = GameObject::Create("Trail", car->transform());
  stroke->transform()->SetLocalPosition({2, 0, 0});
  auto* poly = stroke->AddComponent<PolygonCollider2D>();
  poly->SetPath(0, {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.5f, 0.25f}, {-0.5f, 0.25f}});
  EXPECT_EQ(poly->attachedRigidbody(), carBody);
  EXPECT_EQ(poly->shapeCount(), 1);
  // Its piece is in the car's shape: the centre of mass moved over to it.
  EXPECT_NEAR(carBody->centerOfMass().x, 2.0f, 1e-4f);

  // The car falls from y = 1 until the stroke's underside, 0.25 below its origin, meets the floor
  // at -0.5, so it would rest near -0.25.
  Steps(60);
  const float fallen = car->transform()->position().y;
  EXPECT_LT(fallen, 1.0f);
  EXPECT_NEAR(stroke->transform()->position().y, fallen, 0.05f) << "the stroke moves with the car";
  EXPECT_NEAR(Physics2D::Raycast({2, 5}, {0, -1}).point.y, fallen + 0.25f, 0.05f);

  // Cut loose: its own body takes the collider, the car keeps none.
  auto* own = stroke->AddComponent<Rigidbody2D>();
  EXPECT_EQ(poly->attachedRigidbody(), own);
  Steps(3);
  // With its only collider gone, the car's centre of mass goes back to its origin.
  EXPECT_NEAR(carBody->centerOfMass().x, 0.0f, 1e-4f);
  own->SetVelocity({0, 5});
  Steps(10);
  EXPECT_GT(stroke->transform()->position().y, car->transform()->position().y + 0.2f);

  // And back to the car when that body goes.
  Destroy(own);
  Steps(2);
  EXPECT_EQ(poly->attachedRigidbody(), carBody);
  // A loose bound: the stroke has moved by itself since, so it need not sit exactly 2 to the side
  // any more.
  EXPECT_GT(carBody->centerOfMass().x, 0.5f);
}

TEST_F(BodiesTest, ReparentingRehomesColliders) {
  GameObject* a = GameObject::Create("a");
  auto* ab = a->AddComponent<Rigidbody2D>();
  // Kinematic bodies ignore gravity, so the motion below comes from the velocity set by hand.
  ab->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* b = GameObject::Create("b");
  b->transform()->SetPosition({5, 0});
  auto* bb = b->AddComponent<Rigidbody2D>();
  bb->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* piece = GameObject::Create("piece", a->transform());
  auto* box = piece->AddComponent<BoxCollider2D>();
  EXPECT_EQ(box->attachedRigidbody(), ab);
  piece->transform()->SetParent(b->transform(), true);
  EXPECT_EQ(box->attachedRigidbody(), bb);
  bb->SetVelocity({1, 0});
  Steps(30);
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(piece->transform()->position())), box);
  // 30 frames are half a second, in which 1 unit/s gives about 0.5. The lower bound leaves room
  // for fixed steps that lag behind the frames.
  EXPECT_GT(piece->transform()->position().x, 0.3f) << "moves with its new body";
  piece->transform()->SetParent(nullptr, true);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(BodiesTest, TransformAndBodyStayInStep) {
  GameObject* go = GameObject::Create("ball");
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<CircleCollider2D>();
  rb->SetGravityScale(0);
  rb->SetAngularDrag(0);
  rb->SetVelocity({2, 0});
  rb->SetAngularVelocity(90);
  Steps(60);  // a second of frames: 50 fixed steps
  // The tolerances here and below are just over one fixed step of 0.02 s: 2 * 0.02 = 0.04 units
  // and 90 * 0.02 = 1.8 degrees.
  EXPECT_NEAR(go->transform()->position().x, 2.0f, 0.05f);
  EXPECT_NEAR(rb->rotation(), 90.0f, 2.0f);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 90.0f, 2.0f);

  // Game code moves the object: the body goes with it, velocity kept.
  go->transform()->SetPosition({-10, 3});
  // No step has run since the move, so the body and the query after it must pick up the new
  // transform by themselves.
  EXPECT_NEAR(rb->position().x, -10.0f, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapPoint({-10, 3}), go->GetComponent<CircleCollider2D>());
  Steps(6);
  EXPECT_GT(go->transform()->position().x, -10.0f);
  EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-3f);

  // The same in the other direction: the transform shows the body's new place without a step.
  rb->SetPosition({4, 4});
  EXPECT_NEAR(go->transform()->position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(go->transform()->position().y, 4.0f, 1e-5f);
}

TEST_F(BodiesTest, ShapesFollowWorldScale) {
  GameObject* parent = GameObject::Create("scaled");
  parent->transform()->SetLocalScale({2, 3, 1});
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<BoxCollider2D>();
  // The box keeps its default size of 1 by 1, and the scale comes from the parent alone: half of
  // it is 0.5 * 2 = 1 across and 0.5 * 3 = 1.5 up.
  EXPECT_NEAR(Physics2D::Raycast({-5, 0}, {1, 0}).point.x, -1.0f, 0.01f);
  EXPECT_NEAR(Physics2D::Raycast({0, -5}, {0, 1}).point.y, -1.5f, 0.01f);
  GameObject* wheel = GameObject::Create("wheel");
  wheel->transform()->SetPosition({10, 0});
  wheel->transform()->SetLocalScale({0.2f, 0.1f, 1});
  wheel->AddComponent<CircleCollider2D>()->SetRadius(2.0f);
  EXPECT_NEAR(Physics2D::Raycast({5, 0}, {1, 0}).point.x, 9.6f, 0.01f)
      << "the larger scale sets the radius";
  // The top is at 2 * 0.2 = 0.4 as well, where the y scale alone would give 0.2: the collider
  // stays a circle.
  EXPECT_NEAR(Physics2D::Raycast({10, 5}, {0, -1}).point.y, 0.4f, 0.01f);
}

// A disc turned about its own centre keeps its shape as it was built (a saw
// turns every frame); one off its centre, or scaled, or moved, does not.
TEST_F(BodiesTest, ADiscFollowsWhatMovesItsCentreOrRadiusWhateverItTurns) {
  GameObject* saw = GameObject::Create("saw");
  saw->transform()->SetPosition({10, 0});
  saw->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
  GameObject* arm = GameObject::Create("arm");
  auto* swung = arm->AddComponent<CircleCollider2D>();
  swung->SetRadius(0.5f);
  swung->SetOffset({3, 0});
  const auto hitAt = [](Vector2 p) { return Physics2D::OverlapPoint(p) != nullptr; };
  ASSERT_TRUE(hitAt({10.9f, 0}));
  ASSERT_TRUE(hitAt({3, 0}));
  for (int i = 0; i < 9; ++i) {
    saw->transform()->Rotate({0, 0, -40});
    arm->transform()->Rotate({0, 0, 10});
    Step();
  }
  EXPECT_TRUE(hitAt({10.9f, 0}));
  EXPECT_FALSE(hitAt({3, 0})) << "the arm swung the disc round a quarter turn";
  EXPECT_TRUE(hitAt({0, 3}));
  saw->transform()->SetLocalScale({2, 1, 1});
  EXPECT_TRUE(hitAt({11.9f, 0})) << "the larger scale sets the radius";
  saw->transform()->SetPosition({20, 0});
  EXPECT_FALSE(hitAt({10.9f, 0}));
  EXPECT_TRUE(hitAt({20, 1.9f}));
}

// A saw turns every frame, on its own static spot or carried by a piece's
// body, scaled as its picture is: once built, its shape is never made anew.
TEST_F(BodiesTest, ASawTurningOnItsCentreKeepsTheShapeItWasBuiltWith) {
  enum class Body { None, Piece, Own, OwnStatic };
  struct Case {
    const char* name;
    Body body;
    float scale, radius, turn;
  };
  for (const Case& k : {Case{"a map's saw", Body::None, 1.4f, 1.0f, -240.0f},
                        Case{"a piece's saw", Body::Piece, 0.56f, 1.25f, -6.0f},
                        Case{"a sliding saw", Body::Own, 0.56f, 1.25f, -6.0f},
                        Case{"a saw on a static body", Body::OwnStatic, 1.4f, 1.0f, -240.0f}}) {
    SCOPED_TRACE(k.name);
    GameObject* holder = GameObject::Create("map");
    if (k.body == Body::Piece)
      holder->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* saw = GameObject::Create("pila", holder->transform());
    if (k.body == Body::Own || k.body == Body::OwnStatic)
      saw->AddComponent<Rigidbody2D>()->SetBodyType(k.body == Body::Own ? RigidbodyType2D::Kinematic
                                                                        : RigidbodyType2D::Static);
    saw->transform()->SetPosition({400.0f, 150.0f});
    saw->transform()->SetLocalScale({k.scale, k.scale, 1});
    auto* blade = saw->AddComponent<CircleCollider2D>();
    blade->SetRadius(k.radius);
    blade->SetIsTrigger(true);
    ASSERT_EQ(blade->shapeCount(), 1);
    const std::uint64_t built = PhysicsWorld2D::Current()->rebuilds();
    for (int i = 0; i < 200; ++i) {
      saw->transform()->Rotate({0, 0, k.turn});
      Step();
    }
    EXPECT_EQ(PhysicsWorld2D::Current()->rebuilds(), built);
    EXPECT_TRUE(Physics2D::OverlapPoint({400.0f + 0.98f * k.scale * k.radius, 150.0f}) == blade);
    Destroy(holder);
    Step();
  }
}

// A turning saw is told from its own placement, without its matrix; what
// else happens to it or its map while it turns still moves or resizes it.
TEST_F(BodiesTest, ATurningSawStillFollowsWhatElseChangesItsPlacement) {
  struct Case {
    const char* name;
    std::function<void(Transform& map, Transform& saw)> change;
    Vector2 inside, outside;  // points the blade then holds and does not
  };
  const Case cases[] = {
      {"the saw moved",
       [](Transform&, Transform& saw) {
         saw.SetPosition({23, 0});
       },
       {23.9f, 0},
       {19.5f, 0}},
      {"the saw grown",
       [](Transform&, Transform& saw) {
         saw.SetLocalScale({2, 2, 1});
       },
       {21.9f, 0},
       {22.2f, 0}},
      {"the map moved",
       [](Transform& map, Transform&) {
         map.SetPosition({0, 5});
       },
       {20.9f, 5},
       {20.5f, 0}},
      // Under a stretched map a turn changes the disc (its radius follows
      // the longer axis): the map's stretch came before the build.
      {"turned under a stretched map",
       [](Transform&, Transform& saw) {
         saw.Rotate({0, 0, 45});
       },
       {21.5f, 0},
       {21.7f, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* map = GameObject::Create("map");
    const bool stretched = std::string(k.name).find("stretched") != std::string::npos;
    if (stretched) map->transform()->SetLocalScale({2, 1, 1});
    GameObject* saw = GameObject::Create("pila", map->transform());
    saw->transform()->SetPosition({20, 0});
    auto* blade = saw->AddComponent<CircleCollider2D>();
    blade->SetIsTrigger(true);
    blade->SetRadius(1.0f);
    for (int i = 0; i < 3; ++i) {
      saw->transform()->Rotate({0, 0, stretched ? -360.0f : -240.0f});
      Step();
    }
    k.change(*map->transform(), *saw->transform());
    if (!stretched) saw->transform()->Rotate({0, 0, -240.0f});
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint(k.inside), blade);
    EXPECT_EQ(Physics2D::OverlapPoint(k.outside), nullptr);
    Destroy(map);
    Step();
  }
}

TEST_F(BodiesTest, CentreOfMassSetByHandSurvivesShapeChanges) {
  GameObject* car = GameObject::Create("Car");
  auto* rb = car->AddComponent<Rigidbody2D>();
  auto* box = car->AddComponent<BoxCollider2D>();
  box->SetSize({4, 1});
  // From here the test advances physics itself through Simulate, so a step falls exactly before
  // and after the shape change.
  Physics2D::SetAutoSimulation(false);
  EXPECT_TRUE(Physics2D::Simulate(0.02f));
  rb->SetCenterOfMass({1.5f, -0.25f});
  GameObject* extra = GameObject::Create("extra", car->transform());
  extra->transform()->SetLocalPosition({-3, 0, 0});
  extra->AddComponent<BoxCollider2D>();
  EXPECT_TRUE(Physics2D::Simulate(0.02f));
  // Left to the shapes, areas of 4 at x = 0 and 1 at x = -3 would pull it to -3 / 5 = -0.6.
  EXPECT_NEAR(rb->centerOfMass().x, 1.5f, 1e-5f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, car->transform()->position().y - 0.25f, 1e-4f);
  EXPECT_GT(rb->inertia(), 0.0f);
  rb->SetMass(3.0f);
  EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
}

TEST_F(BodiesTest, APieceUnderOtherPiecesGetsNoFixtureButStillWeighs) {
  GameObject* car = GameObject::Create("Car");
  auto* rb = car->AddComponent<Rigidbody2D>();
  auto* poly = car->AddComponent<PolygonCollider2D>();
  poly->SetPathCount(2);
  poly->SetPath(0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  poly->SetPath(1, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}});
  EXPECT_EQ(poly->shapeCount(), 1) << "the small square lies inside the big one";
  // Both count for the mass, overlap and all, as drawn: 4 at the origin and
  // 0.25 at (0.5, 0.5).
  const float expected = 0.25f * 0.5f / 4.25f;
  // About 0.029. Weighing only the piece that has a fixture would give 0.
  EXPECT_NEAR(rb->centerOfMass().x, expected, 1e-5f);
  EXPECT_NEAR(rb->centerOfMass().y, expected, 1e-5f);
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 0.5f}));
  EXPECT_NEAR(Physics2D::Raycast({0.5f, 5}, {0, -1}).point.y, 1.0f, 0.01f);

  // Moved out from under the big square, it is a piece of its own again.
  poly->SetPath(1, {{0.75f, 0.25f}, {1.5f, 0.25f}, {1.5f, 0.75f}, {0.75f, 0.75f}});
  // The two still overlap between x = 0.75 and 1. A piece that is only partly covered keeps its
  // fixture.
  EXPECT_EQ(poly->shapeCount(), 2);
  EXPECT_NEAR(Physics2D::Raycast({5, 0.5f}, {-1, 0}).point.x, 1.5f, 0.01f);
}

// A car stroke bent along an arc: it collides as about a third as many
// pieces as it has pairs, and weighs and turns as the ribbon drawn.
TEST_F(BodiesTest, ACarStrokeCollidesAsFewPiecesAndWeighsAsDrawn) {
  // No step runs in this loop, so the cars of earlier radii, left in the same place, never push
  // each other.
  for (const float radius : {0.4f, 0.6f, 1.0f}) {
    const int pairs = 60;
    // t is length along the arc, so 60 pairs 0.1 apart cover about 6 units. At radius 0.4, with a
    // circumference of about 2.5, the stroke laps itself more than twice; at radius 1 it doesn't
    // quite close.
    const auto centers = physics_test::Trace(
        [&](float t) {
          return Vector2{radius * std::sin(t / radius), radius * (1.0f - std::cos(t / radius))};
        },
        pairs, 0.1f);
    const auto outline = physics_test::RibbonOutline(centers, 0.12f);
    GameObject* car = GameObject::Create("Car");
    auto* rb = car->AddComponent<Rigidbody2D>();
    auto* poly = car->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, outline);
    EXPECT_LE(poly->shapeCount(), pairs / 3) << "radius " << radius;

    // The ribbon's own quads, as the mesh draws them: area, centre, inertia.
    double area = 0, mx = 0, my = 0, i0 = 0;
    const std::size_t n = outline.size();
    for (std::size_t j = 0; j + 1 < n / 2; ++j) {
      // The outline runs along one side and back along the other, so point j faces point n - 1 -
      // j. With 120 points the first quad takes 0, 1, 118 and 119.
      const Vector2 q[4] = {outline[j], outline[j + 1], outline[n - 2 - j], outline[n - 1 - j]};
      for (int k = 1; k + 1 < 4; ++k) {
        const double ax = q[k].x - q[0].x, ay = q[k].y - q[0].y;
        const double bx = q[k + 1].x - q[0].x, by = q[k + 1].y - q[0].y;
        // The absolute value counts a triangle as positive whichever way it winds, so laps that
        // overlap add up as drawn instead of cancelling.
        const double a = std::abs(0.5 * (ax * by - ay * bx));
        const double cx = q[0].x + (ax + bx) / 3.0, cy = q[0].y + (ay + by) / 3.0;
        area += a;
        mx += a * cx;
        my += a * cy;
        // About the origin: a triangle's own inertia plus its parallel shift.
        const double own = a / 18.0 * (ax * ax + ay * ay + bx * bx + by * by - ax * bx - ay * by);
        i0 += own + a * (cx * cx + cy * cy);
      }
    }
    const double cx = mx / area, cy = my / area;
    // The parallel-axis rule turned round: taking off area times squared distance moves the
    // inertia from the origin to the centroid. Mass over area then turns the area figure into one
    // for the body's mass.
    const double inertia = (i0 - area * (cx * cx + cy * cy)) * rb->mass() / area;
    EXPECT_NEAR(rb->centerOfMass().x, cx, 1e-3) << "radius " << radius;
    EXPECT_NEAR(rb->centerOfMass().y, cy, 1e-3) << "radius " << radius;
    EXPECT_NEAR(rb->inertia(), inertia, 0.01 * inertia) << "radius " << radius;
  }
}

TEST_F(BodiesTest, DumpShowsTheBody) {
  GameObject* go = GameObject::Create("b");
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetVelocity({1.5f, -2});
  rb->SetAngularVelocity(45);
  rb->SetSimulated(false);
  nlohmann::json out;
  rb->DumpFields(out);
  EXPECT_EQ(out["body"]["type"], "Kinematic");
  EXPECT_DOUBLE_EQ(out["body"]["velocity"][0].get<double>(), 1.5);
  EXPECT_DOUBLE_EQ(out["body"]["velocity"][1].get<double>(), -2.0);
  EXPECT_NEAR(out["body"]["angularVelocity"].get<double>(), 45.0, 1e-4);
  EXPECT_EQ(out["body"]["simulated"], false);
}

TEST_F(BodiesTest, NotSimulatedBodiesNeitherMoveNorAreSeen) {
  GameObject* go = GameObject::Create("wheel");
  go->transform()->SetPosition({0, 5});
  auto* rb = go->AddComponent<Rigidbody2D>();
  go->AddComponent<CircleCollider2D>();
  rb->SetSimulated(false);
  Steps(30);
  EXPECT_FLOAT_EQ(go->transform()->position().y, 5.0f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), nullptr);
  rb->SetSimulated(true);
  // Queries find the body again at once, before a step has run.
  EXPECT_NE(Physics2D::OverlapPoint({0, 5}), nullptr);
  Steps(30);
  EXPECT_LT(go->transform()->position().y, 5.0f);
}

TEST_F(BodiesTest, BadShapesAndValuesNeitherAbortNorMisbehave) {
  Ground(-1.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GameObject* car = GameObject::Create("Car");
  auto* rb = car->AddComponent<Rigidbody2D>();
  struct Case {
    const char* name;
    std::vector<Vector2> path;
  };
  const std::vector<Case> paths = {
      {"empty", {}},
      {"one point", {{1, 1}}},
      {"two at the origin", {{0, 0}, {0, 0}}},
      {"all equal", {{2, 2}, {2, 2}, {2, 2}}},
      {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"NaN", {{nan, 0}, {1, nan}, {nan, nan}}},
  };
  for (const Case& c : paths) {
    GameObject* s = GameObject::Create(c.name, car->transform());
    auto* pc = s->AddComponent<PolygonCollider2D>();
    pc->SetPath(0, c.path);
    EXPECT_EQ(pc->shapeCount(), 0) << c.name;
    pc->SetPath(3, {{0, 0}, {1, 0}, {0, 1}});  // no such path: refused
    EXPECT_EQ(pc->pathCount(), 1);
    GameObject* e = GameObject::Create(c.name);
    auto* ec = e->AddComponent<EdgeCollider2D>();
    ec->SetPoints(c.path);
    // Collinear points are a fine line for an edge.
    EXPECT_EQ(ec->shapeCount(), std::string(c.name) == "collinear" ? 1 : 0) << c.name;
  }
  GameObject* odd = GameObject::Create("odd", car->transform());
  odd->AddComponent<BoxCollider2D>()->SetSize({0, 0});
  odd->AddComponent<CircleCollider2D>()->SetRadius(0);
  GameObject* flat = GameObject::Create("flat", car->transform());
  // A zero x scale squashes the box to a line with no area, though its own size is fine.
  flat->transform()->SetLocalScale({0, 1, 1});
  flat->AddComponent<BoxCollider2D>();
  // A collider far from its body's origin: inertia far from the origin.
  GameObject* far = GameObject::Create("far", car->transform());
  far->transform()->SetLocalPosition({5000, 0, 0});
  // Its area of 0.0025 at distance 5000 gives 0.0025 * 5000 * 5000 = 62,500 about the body's
  // origin, against about 0.000001 about its own centre. A float sum of that size can't keep so
  // small a part.
  far->AddComponent<BoxCollider2D>()->SetSize({0.05f, 0.05f});

  rb->SetMass(0);
  rb->SetMass(nan);
  rb->SetVelocity({nan, 0});
  rb->AddForce({0, nan});
  rb->SetCenterOfMass({nan, 1});
  // Neither the 0 nor the NaN has replaced the default mass.
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
  // A joint from a body to itself is refused, not handed to Box2D.
  auto* self = car->AddComponent<WheelJoint2D>();
  self->SetConnectedBody(rb);
  // Bad numbers may do their damage only once the solver runs, and a NaN that got in would spread
  // to the position checked below.
  Steps(30);
  EXPECT_TRUE(std::isfinite(car->transform()->position().x));
  EXPECT_TRUE(std::isfinite(car->transform()->position().y));
  EXPECT_TRUE(testing_support::LogContains("joins its body to itself"));
  EXPECT_TRUE(testing_support::LogContains("not a usable number"));
}

TEST_F(BodiesTest, ADamagedOutlineOfAnyLengthBuildsInBoundedTimeAndIsLogged) {
  // A car record whose stroke outline holds its points in random order: a
  // polygon crossing itself everywhere, which once took minutes to cut.
  auto scattered = [](int n) {
    // A fixed seed, so that each run draws the same points.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-2.0f, 2.0f), y(-0.6f, 0.6f);
    std::vector<Vector2> out;
    for (int i = 0; i < n; ++i) out.push_back({x(rng), y(rng)});
    return out;
  };
  struct Case {
    const char* name;
    std::vector<Vector2> path;
    const char* log;
  };
  const std::vector<Case> cases = {
      {"20,000 points in random order", scattered(20000), "crosses itself too often"},
      {"262,144 points, the most a record holds", scattered(262144), "is too long"},
  };
  for (const Case& c : cases) {
    // Without this, a message left by an earlier case could satisfy the log check below.
    platform::Debug::Clear();
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0, 2});
    auto* rb = car->AddComponent<Rigidbody2D>();
    GameObject* s = GameObject::Create("Trail", car->transform());
    auto* pc = s->AddComponent<PolygonCollider2D>();
    pc->SetPath(0, c.path);
    {
      // The inner braces end the guard right after the steps, so the checks that follow are not on
      // its clock.
      Watchdog guard(std::chrono::seconds(120), c.name);
      Steps(3);
    }
    // Its hull stands in: one piece over the whole scatter, points kept.
    EXPECT_EQ(pc->shapeCount(), 1) << c.name;
    // (1.5, 0.4) lies well inside a scatter reaching 2 across and 0.6 up. It goes through the
    // car's transform because the car has been falling for three frames.
    EXPECT_TRUE(pc->OverlapPoint(Vector2(car->transform()->TransformPoint({1.5f, 0.4f, 0.0f}))))
        << c.name;
    EXPECT_EQ(pc->GetTotalPointCount(), static_cast<int>(c.path.size())) << c.name;
    EXPECT_TRUE(testing_support::LogContains(c.log)) << c.name;
    EXPECT_TRUE(std::isfinite(rb->position().y)) << c.name;
    Destroy(car);
    // Lets the removal take effect before the next case puts its car in the same place.
    Step();
  }
}

}  // namespace
