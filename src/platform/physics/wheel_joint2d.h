#pragma once
// A wheel on a suspension: the own body (the wheel) turns freely about the
// anchor and slides along the suspension axis of the connected body (the
// car) against a spring; the motor drives the wheel relative to the car.
// Motor speeds are degrees per second, positive clockwise, so positive
// drives a car to the right; the speed that matches a wheel spinning with
// angular velocity ω (counter-clockwise positive) is −ω.
#include "platform/physics/joint2d.h"
#include "platform/physics/joint_motor2d.h"
#include "platform/physics/joint_suspension2d.h"

namespace platform {

class WheelJoint2D : public Joint2D {
 public:
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  const JointMotor2D& motor() const { return motor_; }
  // Non-finite speeds and negative or non-finite torques are refused.
  void SetMotor(const JointMotor2D& m);
  const JointSuspension2D& suspension() const { return suspension_; }
  void SetSuspension(const JointSuspension2D& s);

  // The wheel's spin relative to the car in the motor's convention (degrees
  // per second, clockwise positive), and how far it sits along the axis.
  float jointSpeed() const;
  float jointTranslation() const;

  std::string TypeName() const override { return "WheelJoint2D"; }

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b) override;

 private:
  void ApplySpring();
  bool useMotor_ = false;
  JointMotor2D motor_;
  JointSuspension2D suspension_;
};

}  // namespace platform
