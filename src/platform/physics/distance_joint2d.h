#pragma once
// Keeps the two anchors at a distance: a rigid rod, or with maxDistanceOnly
// a rope that only stops them drifting further apart.
#include "platform/physics/joint2d.h"

namespace platform {

class DistanceJoint2D : public Joint2D {
 public:
  float distance() const { return distance_; }
  // Setting it switches autoConfigureDistance off. At least 0.005.
  void SetDistance(float d);
  // When on, the distance is the anchors' distance when the joint is made.
  bool autoConfigureDistance() const { return autoDistance_; }
  void SetAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);

  std::string TypeName() const override { return "DistanceJoint2D"; }

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b) override;

 private:
  float distance_ = 1.0f;
  bool autoDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace platform
