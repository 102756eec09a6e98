#pragma once
// The base of every 2D collider. A collider belongs to the first body on its
// own object or up its parent chain, or else to the static world; its shape
// follows its object's world placement and scale. Shapes are rebuilt
// lazily: a change costs nothing until a step or a query needs the collider.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/vector.h"
#include "platform/physics/affine2d.h"
#include "platform/physics/shape_geometry2d.h"

class b2Fixture;

namespace platform {

class PhysicsMaterial2D;
class PhysicsWorld2D;
class Rigidbody2D;
class Transform;
struct ColliderShapes2D;

class Collider2D : public Behaviour {
 public:
  ~Collider2D() override;

  // A trigger reports overlaps instead of pushing back.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);

  // Shared surface values; none means friction 0.4, bounciness 0.
  const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
  float friction() const;
  float bounciness() const;

  // Shift of the shape in the object's own space.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o);

  // The body this collider is part of, or none for a static collider.
  Rigidbody2D* attachedRigidbody() const;

  // How many physics shapes the collider is made of now (convex pieces of a
  // polygon, one chain for an edge collider); brings the shapes up to date.
  int shapeCount();
  // Whether the world point lies inside the collider (edges have no inside).
  bool OverlapPoint(Vector2 point);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 protected:
  // Subclasses call this whenever their shape data changes.
  void MarkShapeDirty();
  // The shapes in the body's frame, given the map from the object's own space.
  virtual void BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) = 0;
  // When the shape has only grown since it was last built, under the same
  // map: the chain pieces that changed or are new (by their keys), and
  // true; false when it must be built whole.
  virtual bool GrowShapes(const Affine2D& toBody, std::vector<CleanChain2D>& changed);
  // A box around the shape data in the object's own space (offset included);
  // false when there is no shape at all.
  virtual bool LocalBounds(Vector2& lo, Vector2& hi) const = 0;
  // Whether shapes built under `built` stand unchanged under `now`, so a
  // placement change needs no rebuild: in general only when the two agree.
  virtual bool SameShapesUnder(const Affine2D& now, const Affine2D& built) const;
  // Whether the shapes stand unchanged under any turn about the object's
  // own origin in the plane (a disc on its centre).
  virtual bool KeepsShapesTurning() const { return false; }

 private:
  friend class PhysicsWorld2D;
  PhysicsWorld2D* World() const;

  // Read by the world on every step, so kept together at the front.
  const Transform* placed_ = nullptr;  // its object's transform (set while registered)
  std::uint64_t seenVersion_ = 0;
  int builtLayer_ = -1;
  bool shapeDirty_ = true;
  bool built_ = false;
  bool settingsChanged_ = false;  // trigger flag or material set since the last sync

  bool isTrigger_ = false;
  std::shared_ptr<PhysicsMaterial2D> material_;
  Vector2 offset_;

  // Owned by the world.
  bool registered_ = false;
  Rigidbody2D* body_ = nullptr;  // the body its fixtures are on (none: the static world)
  bool rehome_ = true;
  std::vector<b2Fixture*> fixtures_;
  // The fixture of each keyed chain piece (none where a piece has none).
  std::vector<b2Fixture*> chainFixtures_;
  // A solid collider of a body: its polygon pieces in the body's frame, each
  // with its fixture, or none while the body's other colliders cover it
  // (and, for a moment, while the body's pass has yet to make it); the box
  // around them all, in the body's frame.
  std::vector<ConvexPiece2D> pieces_;
  std::vector<b2Fixture*> pieceFixtures_;
  Vector2 piecesLo_, piecesHi_;
  bool hidden_ = false;  // some piece has no fixture (listed by the world)
  Affine2D builtXf_;
  // A collider of the static world built while its object was turned only
  // in the plane, under a parent that neither stretches nor shears: that
  // object's own position and scale then, and its parent and the parent's
  // version, so that a turn alone is known as one without making its matrix.
  bool builtFlat_ = false;
  Vector2 builtAt_, builtScale_;
  const Transform* builtParent_ = nullptr;
  std::uint64_t builtParentVersion_ = 0;
  std::uint64_t materialVersion_ = 0;
  const PhysicsMaterial2D* builtMaterial_ = nullptr;
  bool builtTrigger_ = false;
  // Where the fixtures are in the world (valid while built_ and fixtures exist).
  Vector2 worldLo_, worldHi_;
  // Mass properties in the body's frame for unit density.
  double area_ = 0.0, cx_ = 0.0, cy_ = 0.0, inertia_ = 0.0;  // inertia about (cx, cy)
  bool changedForTriggers_ = false;
  // worldLo_/worldHi_ were kept up to date as the collider grew: the
  // trigger pass need not look through all its fixtures again.
  bool boundsNoted_ = false;
};

}  // namespace platform
