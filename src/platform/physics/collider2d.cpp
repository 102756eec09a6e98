/*
 * Ties a collider's life to the physics world and notes what has changed on it. Enabling registers
 * it, disabling or destroying takes it out, and the setters only raise flags, leaving fixtures
 * alone. Calls that need current shapes go through the world, and an unregistered collider answers
 * them with 0 or false.
 */
#include "platform/physics/collider2d.h"

#include "platform/core/game_object.h"
#include "platform/internal/physics/physics_world2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

Collider2D::~Collider2D() {
  if (registered_)
    if (PhysicsWorld2D* w = PhysicsWorld2D::Current()) w->RemoveCollider(*this, true);
}

PhysicsWorld2D* Collider2D::World() const {
  // Only OnEnable may create a world; everything going through here does nothing while
  // unregistered.
  return registered_ ? PhysicsWorld2D::Current() : nullptr;
}

void Collider2D::OnEnable() {
  if (PhysicsWorld2D* w = PhysicsWorld2D::GetOrCreate()) w->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (PhysicsWorld2D* w = World()) w->RemoveCollider(*this, false);
}

void Collider2D::OnDestroy() {
  if (PhysicsWorld2D* w = World()) w->RemoveCollider(*this, false);
}

void Collider2D::OnTransformParentChanged() {
  if (PhysicsWorld2D* w = World()) {
    w->NoteRehome(*this);
  } else {
    rehome_ = true;  // picked up when it registers
  }
}

void Collider2D::MarkShapeDirty() {
  shapeDirty_ = true;
}

void Collider2D::SetIsTrigger(bool on) {
  isTrigger_ = on;
  // The shape itself is unchanged, so shapeDirty_ stays as it was.
  settingsChanged_ = true;
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
  material_ = std::move(material);
  settingsChanged_ = true;
}

float Collider2D::friction() const {
  return material_ ? material_->friction() : 0.4f;
}
float Collider2D::bounciness() const {
  return material_ ? material_->bounciness() : 0.0f;
}

void Collider2D::SetOffset(Vector2 o) {
  // A non-finite offset is dropped silently and the old one stays.
  if (!std::isfinite(o.x) || !std::isfinite(o.y)) return;
  offset_ = o;
  MarkShapeDirty();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (Transform* t = transform(); t; t = t->parent()) {
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>()) {
      // A body marked for destruction or on an inactive object is passed over and the climb goes
      // on, so a live body on a grandparent can still be found.
      if (!rb->destroyMarked() && t->gameObject()->activeInHierarchy()) return rb;
    }
  }
  return nullptr;
}

int Collider2D::shapeCount() {
  PhysicsWorld2D* w = World();
  if (!w) return 0;
  // Shapes are rebuilt lazily, so without this the count could predate the last change.
  w->SyncCollider(*this);
  return static_cast<int>(fixtures_.size());
}

bool Collider2D::OverlapPoint(Vector2 point) {
  PhysicsWorld2D* w = World();
  if (!w || !std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  return w->ColliderContains(*this, point);
}

bool Collider2D::GrowShapes(const Affine2D&, std::vector<CleanChain2D>&) {
  // By default no growth is recognised, which means a whole rebuild.
  return false;
}

bool Collider2D::SameShapesUnder(const Affine2D& now, const Affine2D& built) const {
  return now.NearlyEquals(built, 1e-5);
}

}  // namespace platform
