#pragma once
// Surface values shared by the colliders that use them: friction and
// bounciness. Colliders hold it by shared pointer; a change reaches every
// collider that uses the material at the next step or query.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class PhysicsMaterial2D {
 public:
  explicit PhysicsMaterial2D(std::string name = "PhysicsMaterial2D", float friction = 0.4f,
                             float bounciness = 0.0f);
  static std::shared_ptr<PhysicsMaterial2D> Create(std::string name, float friction = 0.4f,
                                                   float bounciness = 0.0f);

  std::string name;

  float friction() const { return friction_; }
  // Negative and non-finite values are refused with a message.
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  // Raised on every change; colliders compare it with the value they built with.
  std::uint64_t version() const { return version_; }
  // Raised on every change of any material: while it stands still, no
  // collider's material needs looking at.
  static std::uint64_t changesOfAny() { return changesOfAny_; }

 private:
  float friction_;
  float bounciness_;
  std::uint64_t version_ = 1;
  static inline std::uint64_t changesOfAny_ = 0;
};

}  // namespace platform
