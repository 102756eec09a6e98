#pragma once
// The generated map the physics figures step, built through the game's
// components, and the same world in bare Box2D for comparison. The bare one
// is copied from what the components made in Box2D (bodies, masses,
// fixtures, joints, in the order they were made), so that the two differ
// only in what the world around Box2D does per step; the description below
// is what the check of that compares.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/math/random.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"

namespace physics_bench {

using namespace platform;

inline std::vector<Vector2> Ribbon(const std::function<Vector2(float)>& curve, int pairs, float dt,
                                   float width) {
  std::vector<Vector2> centers;
  for (int k = 0; k <= pairs; ++k) centers.push_back(curve(k * dt));
  std::vector<Vector2> left, right;
  for (std::size_t k = 1; k < centers.size(); ++k) {
    const Vector2 d = (centers[k] - centers[k - 1]).normalized();
    const Vector2 c{-d.y, d.x};
    left.push_back(centers[k] - c * (width * 0.5f));
    right.push_back(centers[k] + c * (width * 0.5f));
  }
  std::vector<Vector2> out;
  for (std::size_t j = left.size(); j-- > 0;) out.push_back(left[j]);
  for (const Vector2& r : right) out.push_back(r);
  return out;
}

inline float RoadY(float x) {
  return 0.5f * std::sin(x / 6.0f);
}

inline std::vector<Vector2> RoadOutline() {  // 1000 pairs: 2,000 points
  return Ribbon([](float t) { return Vector2{t, RoadY(t)}; }, 1000, 0.1f, 0.12f);
}

// The car's one straight stroke, 2.4 long, in its body's own coordinates.
inline std::vector<Vector2> CarStroke() {
  return Ribbon([](float t) { return Vector2{-1.2f + t, 0.0f}; }, 24, 0.1f, 0.45f);
}

// A car with one stroke (its outline in the car's coordinates) and two motored wheels dropped below
// it.
inline GameObject* Car(Vector2 at, const std::vector<Vector2>& strokeOutline, float motor) {
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition(at);
  auto* body = car->AddComponent<Rigidbody2D>();
  GameObject* s = GameObject::Create("Trail", car->transform());
  s->layer = 12;
  s->AddComponent<PolygonCollider2D>()->SetPath(0, strokeOutline);
  for (float dx : {-1.0f, 1.0f}) {
    GameObject* w = GameObject::Create("wheel");
    const Vector2 drop = at + Vector2{dx, -0.7f};
    w->transform()->SetPosition(drop);
    w->AddComponent<Rigidbody2D>();
    w->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
    auto* j = w->AddComponent<WheelJoint2D>();
    j->SetConnectedBody(body);
    j->SetConnectedAnchor(drop - at);
    j->SetUseMotor(true);
    j->SetMotor({motor, 1300});
  }
  return car;
}

// A round trigger as the hazard templates lay one: a scaled picture's
// object with no body, so its collider belongs to the static world.
inline GameObject* RoundThing(Transform* map, const char* name, Vector2 at, float size,
                              float radius) {
  GameObject* go = GameObject::Create(name, map);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale({size, size, 1.0f});
  auto* c = go->AddComponent<CircleCollider2D>();
  c->SetRadius(radius);
  c->SetIsTrigger(true);
  return go;
}

// The degrees a saw turns each frame, as the map's saw template sets it.
inline constexpr float kSawTurn = 240.0f;

// The generated map: coins, bombs and saws over the region the generator
// uses (`scale` times as many over a region `scale` times as wide), laid
// under one map object as the generator lays them, a drawn
// road, and a car driving on it. Returns the saws' transforms, which the
// caller turns every step as the saws turn themselves every frame.
inline std::vector<Transform*> BuildGeneratedMap(int scale = 1) {
  Random::InitState(7);
  Transform* map = GameObject::Create("map")->transform();  // what the generator lays under
  const float right = -2.0f + 482.0f * static_cast<float>(scale);
  for (int i = 0; i < 320 * scale; ++i) {
    const bool coin = i % 32 < 25;
    RoundThing(map, coin ? "coin" : "bomb",
               {Random::Range(-2.0f, right), Random::Range(-240.0f, 210.0f)}, coin ? 0.7f : 0.9f,
               0.5f);
  }
  std::vector<Transform*> saws;
  for (int i = 0; i < 50 * scale; ++i)
    saws.push_back(RoundThing(map, "pila",
                              {Random::Range(10.0f, right), Random::Range(-240.0f, 210.0f)}, 1.4f,
                              1.0f)
                       ->transform());
  GameObject::Create("Trail")->AddComponent<EdgeCollider2D>()->SetPoints(RoadOutline());
  Car({5, RoadY(5) + 1.2f}, CarStroke(), 300);
  return saws;
}

inline void TurnSaws(const std::vector<Transform*>& saws) {
  for (Transform* t : saws) t->Rotate({0.0f, 0.0f, -kSawTurn});
}

// What a fixture's broadphase proxies are, read through a member pointer
// (Box2D keeps them to itself): their ids tell the order fixtures were made.
struct FixtureProxies : b2Fixture {
  static constexpr b2FixtureProxy* b2Fixture::*kProxies = &FixtureProxies::m_proxies;
  static int FirstId(const b2Fixture& f) {
    return f.GetShape()->GetChildCount() > 0 ? (f.*kProxies)[0].proxyId : -1;
  }
};

template <typename T>
std::vector<T*> Listed(T* first) {
  std::vector<T*> out;
  for (T* x = first; x; x = x->GetNext()) out.push_back(x);
  return out;
}

// Makes in `to` what `from` holds, in the order it was made: bodies first
// (Box2D lists the newest first), then every fixture in the order of its
// broadphase proxies, masses as they were set, then the joints.
inline void CopyWorld(b2World& from, b2World& to) {
  to.SetGravity(from.GetGravity());
  to.SetAllowSleeping(from.GetAllowSleeping());
  to.SetWarmStarting(from.GetWarmStarting());
  to.SetContinuousPhysics(from.GetContinuousPhysics());
  to.SetSubStepping(from.GetSubStepping());
  std::vector<b2Body*> bodies = Listed(from.GetBodyList());
  std::reverse(bodies.begin(), bodies.end());
  std::unordered_map<const b2Body*, b2Body*> made;
  std::vector<b2Fixture*> fixtures;
  for (b2Body* b : bodies) {
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = b->IsAwake();
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    d.gravityScale = b->GetGravityScale();
    made[b] = to.CreateBody(&d);
    for (b2Fixture* f : Listed(b->GetFixtureList())) fixtures.push_back(f);
  }
  std::stable_sort(fixtures.begin(), fixtures.end(), [](const b2Fixture* x, const b2Fixture* y) {
    return FixtureProxies::FirstId(*x) < FixtureProxies::FirstId(*y);
  });
  for (b2Fixture* f : fixtures) {
    b2FixtureDef d;
    d.shape = f->GetShape();
    d.friction = f->GetFriction();
    d.restitution = f->GetRestitution();
    d.restitutionThreshold = f->GetRestitutionThreshold();
    d.density = f->GetDensity();
    d.isSensor = f->IsSensor();
    d.filter = f->GetFilterData();
    made[f->GetBody()]->CreateFixture(&d);
  }
  for (b2Body* b : bodies) {
    if (b->GetType() != b2_dynamicBody) continue;
    b2MassData m;
    b->GetMassData(&m);
    made[b]->SetMassData(&m);
  }
  std::vector<b2Joint*> joints = Listed(from.GetJointList());
  std::reverse(joints.begin(), joints.end());
  for (b2Joint* j : joints) {
    b2Body* a = made[j->GetBodyA()];
    b2Body* b = made[j->GetBodyB()];
    if (j->GetType() == e_wheelJoint) {
      const auto* w = static_cast<b2WheelJoint*>(j);
      b2WheelJointDef d;
      d.bodyA = a;
      d.bodyB = b;
      d.collideConnected = w->GetCollideConnected();
      d.localAnchorA = w->GetLocalAnchorA();
      d.localAnchorB = w->GetLocalAnchorB();
      d.localAxisA = w->GetLocalAxisA();
      d.enableLimit = w->IsLimitEnabled();
      d.lowerTranslation = w->GetLowerLimit();
      d.upperTranslation = w->GetUpperLimit();
      d.enableMotor = w->IsMotorEnabled();
      d.maxMotorTorque = w->GetMaxMotorTorque();
      d.motorSpeed = w->GetMotorSpeed();
      d.stiffness = w->GetStiffness();
      d.damping = w->GetDamping();
      to.CreateJoint(&d);
    } else if (j->GetType() == e_distanceJoint) {
      const auto* s = static_cast<b2DistanceJoint*>(j);
      b2DistanceJointDef d;
      d.bodyA = a;
      d.bodyB = b;
      d.collideConnected = s->GetCollideConnected();
      d.localAnchorA = s->GetLocalAnchorA();
      d.localAnchorB = s->GetLocalAnchorB();
      d.length = s->GetLength();
      d.minLength = s->GetMinLength();
      d.maxLength = s->GetMaxLength();
      d.stiffness = s->GetStiffness();
      d.damping = s->GetDamping();
      to.CreateJoint(&d);
    }  // any other kind is left out, and the descriptions tell
  }
}

// Everything about a world that decides how it moves, one line a thing,
// floats to the last bit (nine digits give a float back exactly). Bodies
// are named by their place in the world's list, which the copy keeps.
inline std::string Describe(b2World& w) {
  std::string out;
  char line[256];
  const auto add = [&](const char* fmt, auto... v) {
    std::snprintf(line, sizeof line, fmt, v...);
    out += line;
  };
  const auto vec = [&](const char* what, b2Vec2 v) {
    add(" %s=(%.9g,%.9g)", what, static_cast<double>(v.x), static_cast<double>(v.y));
  };
  vec("gravity", w.GetGravity());
  add(" sleep=%d warm=%d continuous=%d substep=%d\n", w.GetAllowSleeping(), w.GetWarmStarting(),
      w.GetContinuousPhysics(), w.GetSubStepping());
  std::vector<b2Body*> bodies = Listed(w.GetBodyList());
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    b2Body* b = bodies[i];
    b2MassData m;
    b->GetMassData(&m);
    add("body %zu type=%d", i, static_cast<int>(b->GetType()));
    vec("at", b->GetPosition());
    add(" angle=%.9g", static_cast<double>(b->GetAngle()));
    vec("v", b->GetLinearVelocity());
    add(" w=%.9g mass=%.9g I=%.9g", static_cast<double>(b->GetAngularVelocity()),
        static_cast<double>(m.mass), static_cast<double>(b->GetInertia()));
    vec("center", m.center);
    add(" damping=%.9g,%.9g gravityScale=%.9g flags=%d%d%d%d%d\n",
        static_cast<double>(b->GetLinearDamping()), static_cast<double>(b->GetAngularDamping()),
        static_cast<double>(b->GetGravityScale()), b->IsSleepingAllowed(), b->IsAwake(),
        b->IsFixedRotation(), b->IsBullet(), b->IsEnabled());
    std::vector<b2Fixture*> fixtures = Listed(b->GetFixtureList());
    for (b2Fixture* f : fixtures) {
      const b2Filter fl = f->GetFilterData();
      add("  fixture friction=%.9g restitution=%.9g,%.9g density=%.9g sensor=%d filter=%x,%x,%d",
          static_cast<double>(f->GetFriction()), static_cast<double>(f->GetRestitution()),
          static_cast<double>(f->GetRestitutionThreshold()), static_cast<double>(f->GetDensity()),
          f->IsSensor(), fl.categoryBits, fl.maskBits, fl.groupIndex);
      const b2Shape* s = f->GetShape();
      add(" shape=%d r=%.9g", static_cast<int>(s->GetType()), static_cast<double>(s->m_radius));
      if (s->GetType() == b2Shape::e_circle) {
        vec("p", static_cast<const b2CircleShape*>(s)->m_p);
      } else if (s->GetType() == b2Shape::e_polygon) {
        const auto* p = static_cast<const b2PolygonShape*>(s);
        for (int k = 0; k < p->m_count; ++k) vec("v", p->m_vertices[k]);
      } else if (s->GetType() == b2Shape::e_edge) {
        const auto* e = static_cast<const b2EdgeShape*>(s);
        for (const b2Vec2& v : {e->m_vertex0, e->m_vertex1, e->m_vertex2, e->m_vertex3})
          vec("v", v);
        add(" oneSided=%d", e->m_oneSided);
      } else if (s->GetType() == b2Shape::e_chain) {
        const auto* c = static_cast<const b2ChainShape*>(s);
        vec("prev", c->m_prevVertex);
        vec("next", c->m_nextVertex);
        add(" points=%d", c->m_count);
        for (int k = 0; k < c->m_count; ++k) vec("v", c->m_vertices[k]);
      }
      out += '\n';
    }
  }
  const auto indexOf = [&](const b2Body* b) {
    return static_cast<int>(std::find(bodies.begin(), bodies.end(), b) - bodies.begin());
  };
  for (b2Joint* j = w.GetJointList(); j; j = j->GetNext()) {
    add("joint type=%d bodies=%d,%d collide=%d", static_cast<int>(j->GetType()),
        indexOf(j->GetBodyA()), indexOf(j->GetBodyB()), j->GetCollideConnected());
    if (j->GetType() == e_wheelJoint) {
      const auto* wj = static_cast<b2WheelJoint*>(j);
      vec("anchorA", wj->GetLocalAnchorA());
      vec("anchorB", wj->GetLocalAnchorB());
      vec("axis", wj->GetLocalAxisA());
      add(" stiffness=%.9g damping=%.9g motor=%d,%.9g,%.9g limit=%d,%.9g,%.9g",
          static_cast<double>(wj->GetStiffness()), static_cast<double>(wj->GetDamping()),
          wj->IsMotorEnabled(), static_cast<double>(wj->GetMotorSpeed()),
          static_cast<double>(wj->GetMaxMotorTorque()), wj->IsLimitEnabled(),
          static_cast<double>(wj->GetLowerLimit()), static_cast<double>(wj->GetUpperLimit()));
    } else if (j->GetType() == e_distanceJoint) {
      const auto* dj = static_cast<b2DistanceJoint*>(j);
      vec("anchorA", dj->GetLocalAnchorA());
      vec("anchorB", dj->GetLocalAnchorB());
      add(" length=%.9g,%.9g,%.9g stiffness=%.9g damping=%.9g",
          static_cast<double>(dj->GetLength()), static_cast<double>(dj->GetMinLength()),
          static_cast<double>(dj->GetMaxLength()), static_cast<double>(dj->GetStiffness()),
          static_cast<double>(dj->GetDamping()));
    }
    out += '\n';
  }
  return out;
}

}  // namespace physics_bench
