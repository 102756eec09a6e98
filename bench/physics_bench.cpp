// Physics figures: a generated map's step (and the same world in bare Box2D
// for comparison), cutting a long stroke into pieces, the step in which a
// car with a long stroke lands, one drawing frame of a long stroke, and the
// step of saws piled on one point.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "physics_bench_worlds.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/core/transform.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/math/random.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/piece_cover2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/shape_geometry2d.h"
#include "platform/physics/wheel_joint2d.h"

namespace {

using namespace platform;
using namespace physics_bench;

// A car body scribbled back and forth, pairs 0.1 apart as the stroke bodies
// lay them: 200 units of stroke over a 4 by 1.2 patch.
std::vector<Vector2> Scribble(int pairs, Vector2 at) {
  // In 2000 pairs the slow sine covers 18.6 radians, about three sweeps across the patch and back,
  // while the fast one covers 322 radians, some 51 times up and down. At a width of 0.45 the
  // passes overlap heavily.
  return Ribbon(
      [at](float t) {
        return at + Vector2{2.0f * std::sin(0.0093f * t), 0.6f * std::sin(0.161f * t)};
      },
      pairs, 1.0f, 0.45f);
}

// Setup for the benchmarks that run on the platform's own physics. ProgramStart comes before the
// engine is made, and automatic simulation is switched off after it, so that steps are taken by
// explicit calls of Physics2D::Simulate and can be timed one by one. Declare it first in a
// benchmark, as the objects made later need its engine.
struct Fresh {
  Fresh() {
    SharedState::ProgramStart();
    Debug::SetQuiet(true);
    engine = std::make_unique<Engine>();
    Physics2D::SetAutoSimulation(false);
  }
  std::unique_ptr<Engine> engine;
};

// The generated map stepped as the game steps it, its saws turning every
// step; the argument multiplies the coins, bombs and saws.
void BM_GeneratedMapStep(benchmark::State& state) {
  Fresh f;
  const std::vector<Transform*> saws = BuildGeneratedMap(static_cast<int>(state.range(0)));
  for (int i = 0; i < 50; ++i) {
    TurnSaws(saws);
    Physics2D::Simulate(0.02f);
  }
  const std::uint64_t built = PhysicsWorld2D::Current()->rebuilds();
  // Only the step is timed: turning the saws is the game's frame, not physics.
  for (auto _ : state) {
    TurnSaws(saws);
    const auto start = std::chrono::steady_clock::now();
    Physics2D::Simulate(0.02f);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["bodies"] = PhysicsWorld2D::Current()->world().GetBodyCount();
  state.counters["rebuilds/step"] =
      benchmark::Counter(static_cast<double>(PhysicsWorld2D::Current()->rebuilds() - built),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GeneratedMapStep)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same world in bare Box2D, copied from what the components made before
// their first step, and stepped with nothing around it. Its saws are circles
// turning on their centres: to Box2D they do not change at all.
void BM_GeneratedMapStepRawBox2D(benchmark::State& state) {
  b2World world(b2Vec2(0, 0));
  {
    Fresh f;
    BuildGeneratedMap(static_cast<int>(state.range(0)));
    PhysicsWorld2D::Current()->SyncAll();
    CopyWorld(PhysicsWorld2D::Current()->world(), world);
  }
  for (int i = 0; i < 50; ++i) world.Step(0.02f, 8, 3);
  for (auto _ : state) world.Step(0.02f, 8, 3);
  state.counters["bodies"] = world.GetBodyCount();
}
BENCHMARK(BM_GeneratedMapStepRawBox2D)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// A circle of radius 3 whose centre drifts by 0.05 a pair. A turn takes about 126 pairs and drifts
// only 6.3, so the ribbon loops back over itself, nearly 16 times in all.
std::vector<Vector2> CrossingRibbon() {
  return Ribbon(
      [](float t) {
        return Vector2{0.05f * t + 3.0f * std::cos(t * 0.05f), 3.0f * std::sin(t * 0.05f)};
      },
      2000, 1.0f, 0.45f);
}

void BM_PiecesOf2000PairRibbon(benchmark::State& state) {
  const std::vector<Vector2> outline = CrossingRibbon();
  std::vector<ConvexPiece2D> pieces;
  for (auto _ : state) {
    // Clearing keeps the capacity, so after the first pass the vector's growth no longer weighs on
    // the figure.
    pieces.clear();
    ShapeGeometry2D::Decompose(outline, pieces);
    benchmark::DoNotOptimize(pieces.data());
  }
  state.counters["pieces"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_PiecesOf2000PairRibbon)->Unit(benchmark::kMicrosecond);

// The same, through the collider: pieces and their fixtures.
void BM_ColliderRebuildOf2000PairRibbon(benchmark::State& state) {
  Fresh f;
  const std::vector<Vector2> outline = CrossingRibbon();
  auto* pc = GameObject::Create("Trail")->AddComponent<PolygonCollider2D>();
  for (auto _ : state) {
    pc->SetPath(0, outline);
    benchmark::DoNotOptimize(pc->shapeCount());
  }
}
BENCHMARK(BM_ColliderRebuildOf2000PairRibbon)->Unit(benchmark::kMicrosecond);

// What building the scribbled car body pays to find its buried pieces
// (the pieces that get no fixture, so that the landing step stays cheap).
void BM_CoveredPiecesOf2000PairScribble(benchmark::State& state) {
  std::vector<ConvexPiece2D> all;
  ShapeGeometry2D::Decompose(Scribble(2000, {0, 0}), all);
  std::vector<ConvexPiece2D> kept, covered;
  for (auto _ : state) {
    // SplitCovered works on kept in place, so each pass needs a new copy of the full set. The copy
    // is part of the timed work.
    kept = all;
    covered.clear();
    PieceCover2D::SplitCovered(kept, covered);
    benchmark::DoNotOptimize(kept.data());
  }
  state.counters["pieces"] = static_cast<double>(all.size());
  state.counters["kept"] = static_cast<double>(kept.size());
}
BENCHMARK(BM_CoveredPiecesOf2000PairScribble)->Unit(benchmark::kMillisecond);

void BM_CarWith2000PairStrokeLands(benchmark::State& state) {
  Fresh f;
  GameObject::Create("Trail")->AddComponent<EdgeCollider2D>()->SetPoints(RoadOutline());
  const Vector2 high{20, RoadY(20) + 8.0f};
  GameObject* car = Car(high, Scribble(2000, high), 0);
  // The wheels are bodies of their own, not children of the car, so place has to move them as
  // well. They carry no special tag and are picked out by name.
  std::vector<Rigidbody2D*> bodies{car->GetComponent<Rigidbody2D>()};
  for (auto* w : GameObject::FindGameObjectsWithTag("Untagged"))
    if (w->name == "wheel") bodies.push_back(w->GetComponent<Rigidbody2D>());
  Physics2D::Simulate(0.02f);  // pieces built
  // Shifting all bodies by the same dy keeps the wheels where they are relative to the car. Speeds
  // are reset too, so that a landing does not inherit the bounce of the one before.
  auto place = [&](float dy) {
    for (Rigidbody2D* rb : bodies) {
      const Vector2 p = rb->position();
      rb->SetPosition({p.x, p.y + dy});
      rb->SetVelocity({0, -4});
      rb->SetAngularVelocity(0);
    }
  };
  // Just above the road: the lowest piece is about to touch it.
  const float low = -8.0f + 0.7f + 0.5f + 0.225f + 0.35f - 0.9f;
  // Each pass steps once high up, which ends the contacts of the previous landing, then moves the
  // car down and times the one step that has to create them all again. The sum in low is -7.125,
  // and place(-low) takes it back.
  for (auto _ : state) {
    state.PauseTiming();
    place(0.0f);
    Physics2D::Simulate(0.02f);  // clear of the road
    place(low);
    state.ResumeTiming();
    Physics2D::Simulate(0.02f);
    state.PauseTiming();
    place(-low);
    // The library stops the timer itself after the last pass, so the loop body must end with it
    // running.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CarWith2000PairStrokeLands)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of drawing: the stroke grows by a pair and the pen casts its way
// around the obstacles (its own strokes' layer left out of the mask).
void BM_DrawingFrame(benchmark::State& state) {
  Fresh f;
  GameObject::Create("Trail")->AddComponent<EdgeCollider2D>()->SetPoints(RoadOutline());
  for (int i = 0; i < 40; ++i) {
    GameObject* c = GameObject::Create("coin");
    c->transform()->SetPosition({i * 2.5f, 3.0f});
    c->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  }
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<Rigidbody2D>();
  GameObject* s = GameObject::Create("Trail", car->transform());
  s->layer = 12;
  auto* pc = s->AddComponent<PolygonCollider2D>();
  const auto a = Ribbon(
      [](float t) {
        return Vector2{10 + 0.1f * t, 2.0f + std::sin(t * 0.1f)};
      },
      2000, 1.0f, 0.12f);
  const auto b = Ribbon(
      [](float t) {
        return Vector2{10 + 0.1f * t, 2.0f + std::sin(t * 0.1f)};
      },
      2001, 1.0f, 0.12f);
  pc->SetPath(0, a);
  Physics2D::Simulate(0.02f);
  // Clears bit 12, the layer given to the stroke above, so the casts do not hit the stroke being
  // drawn.
  const int mask = Physics2D::DefaultRaycastLayers & ~(1 << 12);
  const Vector2 pen{210, 3.2f}, target{210.3f, 2.9f};
  const float w = 0.12f;
  bool flip = false;
  for (auto _ : state) {
    // The outlines differ by one pair, 2000 against 2001, so every call brings a changed path. The
    // collider starts with a, hence b comes first.
    pc->SetPath(0, flip ? a : b);
    flip = !flip;
    const Vector2 v = target - pen;
    benchmark::DoNotOptimize(Physics2D::CircleCast(pen, w + 0.3f, v, v.magnitude(), mask));
    benchmark::DoNotOptimize(Physics2D::CircleCast(pen, w * 0.5f, v, v.magnitude(), mask));
    benchmark::DoNotOptimize(Physics2D::OverlapCircle(target, w - 0.1f + 0.05f, mask));
    // The ray starts 2 above the target and is 3 long, so it covers y from 4.9 down to 1.9.
    const auto hits = Physics2D::RaycastAll({target.x, target.y - 1 + 3}, {0, -1}, 3, mask);
    for (const RaycastHit2D& h : hits) {
      const Vector2 c = h.point + (h.normal + Vector2{0, 1}).normalized() * (w + 0.3f);
      benchmark::DoNotOptimize(Physics2D::Linecast(c, h.point, mask));
      benchmark::DoNotOptimize(
          Physics2D::CircleCast(pen, w / 3, c - pen, (c - pen).magnitude(), mask));
      benchmark::DoNotOptimize(Physics2D::OverlapCircle(c, w - 0.1f + 0.05f, mask));
    }
  }
}
BENCHMARK(BM_DrawingFrame)->Unit(benchmark::kMicrosecond);

// A damaged car record: the stroke's outline holds its points in random
// order, a polygon that crosses itself everywhere. Launching builds its
// pieces on the car body; that must stay within a frame however long it is.
std::vector<Vector2> TangledOutline(int points) {
  Random::InitState(11);
  std::vector<Vector2> out;
  for (int i = 0; i < points; ++i)
    out.push_back({Random::Range(-2.0f, 2.0f), Random::Range(-0.6f, 0.6f)});
  return out;
}

void BM_PiecesOfATangledCarOutline(benchmark::State& state) {
  Fresh f;
  const std::vector<Vector2> outline = TangledOutline(static_cast<int>(state.range(0)));
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<Rigidbody2D>();
  GameObject* s = GameObject::Create("Trail", car->transform());
  s->layer = 12;
  auto* pc = s->AddComponent<PolygonCollider2D>();
  int fixtures = 0;
  for (auto _ : state) {
    pc->SetPath(0, outline);
    fixtures = pc->shapeCount();
  }
  state.counters["fixtures"] = fixtures;
}
BENCHMARK(BM_PiecesOfATangledCarOutline)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// Road scribbles drawn over a car: short road strokes piled on the car's
// strokes and wheels, and one second of play (50 fixed steps) with the
// wheels braking (motor 0), or without scribbles, driving off on the road.
// Arguments: car strokes, wheels, scribbles, motor speed.
// A short arc: `pairs` pairs 0.1 apart, turning by `turn` radians a pair.
std::vector<Vector2> ShortStroke(Vector2 at, float turn, float heading, int pairs, float width) {
  return Ribbon(
      [=](float t) {
        // An almost straight stroke would need a huge radius, and a turn of 0 would divide by
        // zero, so it is laid as a line with the same 0.1 spacing.
        if (std::abs(turn) < 1e-4f)
          return at + Vector2{std::cos(heading), std::sin(heading)} * (0.1f * t);
        const float r = 0.1f / turn, a = heading + turn * t;
        // At t = 0 both differences vanish, so the arc starts at the given point. A turn of 0.25
        // gives a radius of 0.4, and six pairs then bend by 1.5 radians; a negative turn makes r
        // negative and bends the other way.
        return at + Vector2{std::sin(a) - std::sin(heading), std::cos(heading) - std::cos(a)} * r;
      },
      pairs, 1.0f, width);
}

void BuildScribbledCar(int strokes, int wheels, int scribbles, float motor) {
  Random::InitState(5);
  GameObject::Create("Trail")->AddComponent<EdgeCollider2D>()->SetPoints(Ribbon(
      [](float t) {
        return Vector2{-20.0f + t, 0.0f};
      },
      400, 0.1f, 0.12f));
  const Vector2 at{0.0f, 1.2f};
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition(at);
  auto* body = car->AddComponent<Rigidbody2D>();
  for (int i = 0; i < strokes; ++i) {
    GameObject* s = GameObject::Create("Trail", car->transform());
    s->layer = 12;
    const Vector2 start = at + Vector2{Random::Range(-2.0f, 1.6f), Random::Range(-0.3f, 0.5f)};
    s->AddComponent<PolygonCollider2D>()->SetPath(
        0, ShortStroke(start, Random::Range(-0.25f, 0.25f), Random::Range(-3.1f, 3.1f), 6, 0.12f));
  }
  for (int i = 0; i < wheels; ++i) {
    GameObject* w = GameObject::Create("wheel");
    // Spreads the wheels evenly from -2 to 2. Twelve of them stand 4 / 11 = 0.36 apart, closer
    // than their diameter of 0.5, so neighbours overlap. The max keeps a single wheel from
    // dividing by zero; it sits at -2.
    const Vector2 drop = at + Vector2{-2.0f + 4.0f * static_cast<float>(i) /
                                                  static_cast<float>(std::max(wheels - 1, 1)),
                                      -0.6f};
    w->transform()->SetPosition(drop);
    w->AddComponent<Rigidbody2D>();
    w->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    auto* j = w->AddComponent<WheelJoint2D>();
    j->SetConnectedBody(body);
    j->SetConnectedAnchor(drop - at);
    j->SetUseMotor(true);
    j->SetMotor({motor, 1300});
  }
  for (int i = 0; i < scribbles; ++i) {
    const Vector2 start = at + Vector2{Random::Range(-2.5f, 2.0f), Random::Range(-0.9f, 0.7f)};
    // With 12 pairs a turn of 0.6 adds up to 7.2 radians, more than a full circle, so the tightest
    // scribbles close on themselves.
    GameObject::Create("Trail")->AddComponent<EdgeCollider2D>()->SetPoints(
        ShortStroke(start, Random::Range(-0.6f, 0.6f), Random::Range(-3.1f, 3.1f), 12, 0.12f));
  }
}

void BM_SecondOfPlayOfAScribbledCar(benchmark::State& state) {
  Fresh f;
  for (auto _ : state) {
    state.PauseTiming();
    // The old engine goes before the new one is made, so two never exist together. Automatic
    // simulation is switched off again for the new one.
    f.engine.reset();
    f.engine = std::make_unique<Engine>();
    Physics2D::SetAutoSimulation(false);
    BuildScribbledCar(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                      static_cast<int>(state.range(2)), static_cast<float>(state.range(3)));
    Physics2D::Simulate(0.02f);  // pieces and chains built
    state.ResumeTiming();
    for (int i = 0; i < 50; ++i) Physics2D::Simulate(0.02f);
  }
  // The engine of the last pass is still alive here, so the counters describe the world after its
  // second of play.
  if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) {
    state.counters["contacts"] = w->world().GetContactCount();
    // The car's fixtures, and the most contacts any moving body holds.
    int fixtures = 0, most = 0;
    for (b2Body* b = w->world().GetBodyList(); b; b = b->GetNext()) {
      // The static road and scribbles are left out, since the question is how much a moving body
      // holds.
      if (b->GetType() != b2_dynamicBody) continue;
      int n = 0, k = 0;
      for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) ++n;
      for (b2Fixture* fx = b->GetFixtureList(); fx; fx = fx->GetNext()) ++k;
      most = std::max(most, n);
      // The largest count is taken as the car's: a wheel has a single circle, the car the pieces
      // of all its strokes.
      fixtures = std::max(fixtures, k);
    }
    state.counters["carFixtures"] = fixtures;
    state.counters["mostBodyContacts"] = most;
  }
}
BENCHMARK(BM_SecondOfPlayOfAScribbledCar)
    ->Args({128, 12, 40, 0})
    ->Args({128, 12, 255, 0})
    ->Args({100, 12, 0, 600})
    ->Args({200, 12, 0, 600})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// One fixed step with `n` saws all at one point on a road, as a damaged or
// hand-made level might place them, and a car standing in them. A level's
// saw has no body: it turns its object a little every frame.
void BM_StepOfSawsAtOnePoint(benchmark::State& state) {
  Fresh f;
  GameObject::Create("Trail")->AddComponent<EdgeCollider2D>()->SetPoints(RoadOutline());
  const Vector2 at{5.0f, RoadY(5.0f) + 1.2f};
  Car(at, CarStroke(), 0);
  std::vector<Transform*> saws;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* saw = GameObject::Create("pila");
    saw->transform()->SetPosition(at);
    auto* c = saw->AddComponent<CircleCollider2D>();
    c->SetRadius(0.7f);
    c->SetIsTrigger(true);
    saws.push_back(saw->transform());
  }
  Physics2D::Simulate(0.02f);
  const std::uint64_t built = PhysicsWorld2D::Current()->rebuilds();
  for (auto _ : state) {
    for (Transform* t : saws) t->Rotate({0.0f, 0.0f, -4.0f});
    Physics2D::Simulate(0.02f);
  }
  // A saw turning on its centre keeps its shape: this stays at 0.
  state.counters["rebuilds/step"] =
      benchmark::Counter(static_cast<double>(PhysicsWorld2D::Current()->rebuilds() - built),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepOfSawsAtOnePoint)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
