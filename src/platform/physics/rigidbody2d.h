#pragma once
// A 2D physics body. Colliders on its object and on its children (down to
// the next body) make up its shape. Units are world units, degrees and
// degrees per second, counter-clockwise positive. The body itself is made
// in the physics world at the next step or query; until then, and while it
// is switched off, every value set here is kept and applied then.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vector.h"

class b2Body;

namespace platform {

class PhysicsWorld2D;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetIsKinematic(bool k) {
    SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
  }
  // Not simulated: no motion, no contacts, not seen by queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);

  // The body's mass (1 unless set); its colliders' areas spread it.
  float mass() const { return mass_; }
  void SetMass(float m);
  // Rotational inertia about the centre of mass, from the colliders' shape.
  float inertia() const;
  // Centre of mass in the body's own frame: from the colliders unless set;
  // a set centre stays through later changes of the colliders.
  Vector2 centerOfMass() const;
  void SetCenterOfMass(Vector2 local);
  Vector2 worldCenterOfMass() const;

  // The body's placement; setting it moves the body and its object at once.
  Vector2 position() const;
  void SetPosition(Vector2 p);
  // Degrees, counter-clockwise.
  float rotation() const;
  void SetRotation(float deg);

  // Force acts over the next step; an impulse changes the velocity now.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();

  std::string TypeName() const override { return "Rigidbody2D"; }
  void DumpFields(nlohmann::json& out) const override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* World() const;
  void Detach();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  Vector2 velocity_;
  float angularVelocity_ = 0.0f;  // degrees per second
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  float mass_ = 1.0f;
  bool customCenter_ = false;
  Vector2 center_;        // local centre of mass, set or computed
  float inertia_ = 0.0f;  // last computed
  bool awake_ = true;

  // Pushes given before the body exists, applied once it does.
  Vector2 pendingForce_;
  Vector2 pendingImpulse_;
  float pendingTorque_ = 0.0f;
  float pendingAngularImpulse_ = 0.0f;
  bool pushesPending_ = false;

  // Owned by the world.
  b2Body* body_ = nullptr;
  bool registered_ = false;
  bool massDirty_ = true;
  // Its colliders changed: which of their pieces the others cover is found
  // again before the next step or query.
  bool coverDirty_ = false;
  Transform* placed_ = nullptr;  // its object's transform, read and written every step
  std::uint64_t seenVersion_ = 0;
  // The pose last written to the transform, and the transform's version just
  // after: while that version holds, an equal pose needs no second write.
  std::uint64_t writtenVersion_ = ~std::uint64_t{0};
  float writtenX_ = 0.0f, writtenY_ = 0.0f, writtenAngle_ = 0.0f;
  int depth_ = 0;
  bool written_ = false;
};

}  // namespace platform
