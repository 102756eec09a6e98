/*
 * Checks and stores friction and bounciness, and counts each accepted value in the material's own
 * version and in a counter shared by all materials. Colliders use these counts to notice changes.
 */
#include "platform/physics/physics_material2d.h"

#include <cmath>

#include "platform/core/debug.h"

namespace platform {

// The fields start at the defaults because a setter keeps the old value when it refuses one: a
// friction of -1 leaves 0.4.
PhysicsMaterial2D::PhysicsMaterial2D(std::string n, float friction, float bounciness)
    : name(std::move(n)), friction_(0.4f), bounciness_(0.0f) {
  SetFriction(friction);
  SetBounciness(bounciness);
}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Create(std::string name, float friction,
                                                             float bounciness) {
  return std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
}

void PhysicsMaterial2D::SetFriction(float f) {
  if (!std::isfinite(f) || f < 0.0f) {
    Debug::LogWarning("PhysicsMaterial2D " + name + ": friction must be a number >= 0, kept " +
                      std::to_string(friction_));
    return;
  }
  friction_ = f;
  // Raised even when the value is the same as before, so setting it needlessly still counts as a
  // change.
  ++version_;
  ++changesOfAny_;
}

void PhysicsMaterial2D::SetBounciness(float b) {
  if (!std::isfinite(b) || b < 0.0f) {
    Debug::LogWarning("PhysicsMaterial2D " + name + ": bounciness must be a number >= 0, kept " +
                      std::to_string(bounciness_));
    return;
  }
  bounciness_ = b;
  ++version_;
  ++changesOfAny_;
}

}  // namespace platform
