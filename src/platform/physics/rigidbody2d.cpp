/*
 * Holds a body's settings and passes them on to its Box2D body whenever there is one. Setters
 * refuse unusable numbers, store the value and then write it through, while the velocity and pose
 * getters prefer the live body. PhysicsWorld2D works on the private fields as a friend. Pushes go
 * straight to the body only when its mass is up to date, and are summed up otherwise.
 */
#include "platform/physics/rigidbody2d.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/internal/physics/physics_world2d.h"

namespace platform {
namespace {

// Box2D turns in radians and this class in degrees, so 180 degrees per second goes in as about
// 3.14159.
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Only logs: the caller has to return before storing for the old value to stay.
bool Refuse(const Rigidbody2D& rb, const char* what) {
  Debug::LogWarning(std::string("Rigidbody2D on ") +
                    (rb.gameObject() ? rb.gameObject()->name : "?") + ": " + what +
                    " is not a usable number; kept the old value");
  return false;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  if (registered_)
    if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->RemoveBody(*this, true);
}

// Null until the body is registered, so setters that go through it then change only the fields.
PhysicsWorld2D* Rigidbody2D::World() const {
  return registered_ ? PhysicsWorld2D::Current() : nullptr;
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::GetOrCreate()) w->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  Detach();
}
void Rigidbody2D::OnDestroy() {
  Detach();
}

void Rigidbody2D::Detach() {
  if (PhysicsWorld2D* w = World()) w->RemoveBody(*this, false);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  // Box2D zeroes the velocities of a body made static, so the live ones are saved before the type
  // changes.
  if (body_) velocity_ = velocity(), angularVelocity_ = angularVelocity();
  type_ = type;
  if (PhysicsWorld2D* w = World()) w->ApplyBodyType(*this);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (PhysicsWorld2D* w = World()) w->ApplySimulated(*this);
}

Vector2 Rigidbody2D::velocity() const {
  if (body_) {
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x, v.y};
  }
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!Finite(v)) {
    Refuse(*this, "velocity");
    return;
  }
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
  if (!std::isfinite(w)) {
    Refuse(*this, "angular velocity");
    return;
  }
  angularVelocity_ = w;
  if (body_) body_->SetAngularVelocity(w * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float s) {
  if (!std::isfinite(s)) {
    Refuse(*this, "gravity scale");
    return;
  }
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    // Box2D does not wake a body for a new gravity scale; asleep, it would stay where it is.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetDrag(float d) {
  // Zero is allowed; a negative damping would speed the body up.
  if (!std::isfinite(d) || d < 0.0f) {
    Refuse(*this, "drag");
    return;
  }
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
  if (!std::isfinite(d) || d < 0.0f) {
    Refuse(*this, "angular drag");
    return;
  }
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  if (on == freezeRotation_) return;
  freezeRotation_ = on;
  if (body_) {
    body_->SetFixedRotation(on);  // resets Box2D's mass: ours goes back on
    massDirty_ = true;
    if (PhysicsWorld2D* w = World()) w->ApplyMassNow(*this);
  }
}

void Rigidbody2D::SetMass(float m) {
  if (!std::isfinite(m) || !(m > 0.0f)) {
    Refuse(*this, "mass (it must be above 0)");
    return;
  }
  // Tiny masses are lifted to a floor: 0.00001 becomes 0.0001.
  mass_ = std::max(m, 1e-4f);
  massDirty_ = true;
  if (PhysicsWorld2D* w = World()) w->ApplyMassNow(*this);
}

float Rigidbody2D::inertia() const {
  return inertia_;
}

Vector2 Rigidbody2D::centerOfMass() const {
  return center_;
}

void Rigidbody2D::SetCenterOfMass(Vector2 local) {
  if (!Finite(local)) {
    Refuse(*this, "centre of mass");
    return;
  }
  customCenter_ = true;
  center_ = local;
  massDirty_ = true;
  if (PhysicsWorld2D* w = World()) w->ApplyMassNow(*this);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (body_) {
    const b2Vec2 c = body_->GetWorldPoint(b2Vec2(center_.x, center_.y));
    return {c.x, c.y};
  }
  const Transform* t = transform();
  const Vector3 w = t->TransformPoint(Vector3(center_.x, center_.y, 0.0f));
  return {w.x, w.y};
}

Vector2 Rigidbody2D::position() const {
  // The body is brought in line with the transform before its pose is read, hence the const_cast
  // in a const getter.
  if (PhysicsWorld2D* w = World()) w->TeleportFromTransform(*const_cast<Rigidbody2D*>(this));
  if (body_) {
    const b2Vec2& p = body_->GetPosition();
    return {p.x, p.y};
  }
  const Vector3 p = transform()->position();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 p) {
  if (!Finite(p)) {
    Refuse(*this, "position");
    return;
  }
  // The transform is written first, keeping its z, and the body is then placed from it.
  Transform* t = transform();
  t->SetPosition(Vector3(p.x, p.y, t->position().z));
  if (PhysicsWorld2D* w = World()) w->TeleportFromTransform(*this);
}

float Rigidbody2D::rotation() const {
  if (PhysicsWorld2D* w = World()) w->TeleportFromTransform(*const_cast<Rigidbody2D*>(this));
  if (body_) return body_->GetAngle() * kRad2Deg;
  // Without a body the angle is that of the object's turned x axis, from -180 to 180: an axis
  // along (0, 1) gives 90. A Box2D angle is not wrapped, so one and a half turns read as 540
  // above.
  const Vector3 r = transform()->rotation() * Vector3::right();
  return std::atan2(r.y, r.x) * kRad2Deg;
}

void Rigidbody2D::SetRotation(float deg) {
  if (!std::isfinite(deg)) {
    Refuse(*this, "rotation");
    return;
  }
  // Any tilt about x or y is replaced by zero.
  transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, deg));
  if (PhysicsWorld2D* w = World()) w->TeleportFromTransform(*this);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Finite(force)) {
    Refuse(*this, "force");
    return;
  }
  // Static and kinematic bodies drop the push; it is not queued for a later change of type.
  if (type_ != RigidbodyType2D::Dynamic) return;
  // An impulse changes the velocity by impulse over mass: 6 on a mass of 2 adds 3, but on a stale
  // mass of 1 it would add 6. So a push waits while massDirty_ is set.
  if (body_ && !massDirty_) {
    if (mode == ForceMode2D::Force) {
      body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    } else {
      body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    }
    return;
  }
  // No body yet (or its shape is about to change): pushed once it is ready.
  pushesPending_ = true;
  // Waiting pushes add up, forces and impulses apart, because a force is spread over a step and an
  // impulse acts at once.
  if (mode == ForceMode2D::Force) {
    pendingForce_ += force;
  } else {
    pendingImpulse_ += force;
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!std::isfinite(torque)) {
    Refuse(*this, "torque");
    return;
  }
  if (type_ != RigidbodyType2D::Dynamic) return;
  // Waits as AddForce does, here because the change in spin depends on the inertia.
  if (body_ && !massDirty_) {
    if (mode == ForceMode2D::Force) {
      body_->ApplyTorque(torque, true);
    } else {
      body_->ApplyAngularImpulse(torque, true);
    }
    return;
  }
  pushesPending_ = true;
  if (mode == ForceMode2D::Force) {
    pendingTorque_ += torque;
  } else {
    pendingAngularImpulse_ += torque;
  }
}

bool Rigidbody2D::IsAwake() const {
  // The stored flag answers only without a body; Box2D may put a live one to sleep by itself.
  return body_ ? body_->IsAwake() : awake_;
}

void Rigidbody2D::WakeUp() {
  awake_ = true;
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  awake_ = false;
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::DumpFields(nlohmann::json& out) const {
  const char* type = type_ == RigidbodyType2D::Dynamic     ? "Dynamic"
                     : type_ == RigidbodyType2D::Kinematic ? "Kinematic"
                                                           : "Static";
  const Vector2 v = velocity();
  // Widening 0.1f to double gives about 0.1000000015; rounding to six decimals writes 0.1.
  auto tidy = [](float x) { return std::round(static_cast<double>(x) * 1e6) / 1e6; };
  out["body"] = {{"type", type},
                 {"velocity", nlohmann::json::array({tidy(v.x), tidy(v.y)})},
                 {"angularVelocity", tidy(angularVelocity())},
                 {"simulated", simulated_}};
}

}  // namespace platform
