/*
 * Keeps a wheel's motor and suspension settings and carries them to the Box2D joint when there is
 * one. Each accepted value is stored first, so a joint made later by CreateJoint starts from the
 * same settings. Motor and spring numbers go straight to a live joint, while a new axis angle, or
 * a change between sprung and rigid, marks the joint dirty, because the axis and the limit are set
 * only in the joint definition.
 */
#include "platform/physics/wheel_joint2d.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/internal/physics/physics_world2d.h"

namespace platform {
namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Box2D's motor speed is the wheel's counter-clockwise spin relative to the
// car in radians; the game's is clockwise in degrees.
float ToBox2D(float gameDegPerSecond) {
  // The sign turns clockwise into counter-clockwise: 360 degrees per second becomes about -6.283
  // radians per second.
  return -gameDegPerSecond * kDeg2Rad;
}

}  // namespace

void WheelJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (auto* j = static_cast<b2WheelJoint*>(joint())) j->EnableMotor(on);
}

void WheelJoint2D::SetMotor(const JointMotor2D& m) {
  // A refused motor leaves the previous one in force, both here and in the joint. Zero torque is
  // accepted.
  if (!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque) || m.maxMotorTorque < 0.0f) {
    Debug::LogWarning("WheelJoint2D on " + gameObject()->name + ": motor (" +
                      std::to_string(m.motorSpeed) + ", " + std::to_string(m.maxMotorTorque) +
                      ") is refused");
    return;
  }
  motor_ = m;
  if (auto* j = static_cast<b2WheelJoint*>(joint())) {
    j->SetMotorSpeed(ToBox2D(m.motorSpeed));
    j->SetMaxMotorTorque(m.maxMotorTorque);
    // Body B is the wheel. It is woken on every accepted call, even one that repeats the old
    // values, since a sleeping body does not turn.
    j->GetBodyB()->SetAwake(true);
  }
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& s) {
  if (!std::isfinite(s.dampingRatio) || !std::isfinite(s.frequency) || !std::isfinite(s.angle) ||
      s.dampingRatio < 0.0f) {
    Debug::LogWarning("WheelJoint2D on " + gameObject()->name + ": suspension refused");
    return;
  }
  // Must be worked out before suspension_ is overwritten. Going from frequency 4 to 6 only retunes
  // the spring; going from 4 to 0 changes a sprung joint into a rigid one.
  const bool axisChanged =
      s.angle != suspension_.angle || (s.frequency > 0.0f) != (suspension_.frequency > 0.0f);
  suspension_ = s;
  if (axisChanged) {
    MarkDirty();
  } else {
    ApplySpring();
  }
}

void WheelJoint2D::ApplySpring() {
  auto* j = static_cast<b2WheelJoint*>(joint());
  // A rigid joint has no spring to tune; its limit holds the wheel.
  if (!j || !(suspension_.frequency > 0.0f)) return;
  float stiffness = 0.0f, damping = 0.0f;
  // The result depends on the masses of both bodies at the time of this call.
  b2LinearStiffness(stiffness, damping, suspension_.frequency, suspension_.dampingRatio,
                    j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

float WheelJoint2D::jointSpeed() const {
  auto* j = static_cast<b2WheelJoint*>(joint());
  return j ? -j->GetJointAngularSpeed() * kRad2Deg : 0.0f;
}

float WheelJoint2D::jointTranslation() const {
  auto* j = static_cast<b2WheelJoint*>(joint());
  return j ? j->GetJointTranslation() : 0.0f;
}

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body* a, b2Body* b) {
  b2WheelJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.collideConnected = enableCollision();
  // Body A is the car, so it takes the connected anchor, and the wheel takes its own.
  def.localAnchorA.Set(connectedAnchor().x, connectedAnchor().y);
  def.localAnchorB.Set(anchor().x, anchor().y);
  const float angle = suspension_.angle * kDeg2Rad;
  // The axis is in the car's space and turns with it: 90 degrees points along the car's own up.
  def.localAxisA.Set(std::cos(angle), std::sin(angle));
  def.enableMotor = useMotor_;
  def.motorSpeed = ToBox2D(motor_.motorSpeed);
  def.maxMotorTorque = motor_.maxMotorTorque;
  if (suspension_.frequency > 0.0f) {
    b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio,
                      a, b);
  } else {
    // Box2D reads a zero stiffness as no spring at all, and the wheel would
    // slide off its axle: hold it there instead.
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.enableLimit = true;
    def.lowerTranslation = 0.0f;
    def.upperTranslation = 0.0f;
  }
  return world.CreateJoint(&def);
}

}  // namespace platform
