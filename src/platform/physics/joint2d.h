#pragma once
// The base of the 2D joints. A joint sits on an object with a Rigidbody2D
// and joins that body to its connected body (none: to the static world, at
// the connected anchor in world space). Anchors are in each body's own
// frame. Bodies joined by a joint do not collide with each other unless
// enableCollision is set. Changing the bodies, the anchors or switching the
// joint off and on takes effect at the next step.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

class b2Body;
class b2Joint;
class b2World;

namespace platform {

class PhysicsWorld2D;
class Rigidbody2D;

class Joint2D : public Behaviour {
 public:
  ~Joint2D() override;

  // The body on the joint's own object.
  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody2D* body);

  Vector2 anchor() const { return anchor_; }
  void SetAnchor(Vector2 a);
  // Setting it switches autoConfigureConnectedAnchor off.
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector2 a);
  // When on, the connected anchor is worked out when the joint is made so
  // that both anchors meet where the own anchor is.
  bool autoConfigureConnectedAnchor() const { return autoConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Recreated at the next step (Box2D cannot change a joint's bodies).
  void MarkDirty();
  // Makes the Box2D joint; a is the connected body (or the static world),
  // b the own body. The anchors have been configured already.
  virtual b2Joint* CreateJoint(b2World& world, b2Body* a, b2Body* b) = 0;
  // Called once the joint exists, before its first step.
  virtual void OnJointCreated() {}
  b2Joint* joint() const { return joint_; }
  PhysicsWorld2D* World() const;

 private:
  friend class PhysicsWorld2D;

  Ref<Rigidbody2D> connected_;
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConnectedAnchor_ = false;
  bool enableCollision_ = false;

  // Owned by the world.
  b2Joint* joint_ = nullptr;
  b2Body* builtA_ = nullptr;
  b2Body* builtB_ = nullptr;
  bool registered_ = false;
  bool dirty_ = true;
  bool warned_ = false;
};

}  // namespace platform
