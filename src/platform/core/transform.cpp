/*
 * Places objects in a tree of transforms. Only local values are stored as the truth; the world
 * matrix is a cache, rebuilt on demand from the parent's. World setters convert their value into
 * the parent's space and go through the local setters, which drop non-finite input and mark the
 * whole subtree dirty. Code that writes the local fields or the parent link directly must call
 * MarkWorldDirty itself, as SetParent does.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"

namespace platform {
namespace {
std::uint64_t g_worldVersion = 0;

bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Goes down to children that are already dirty as well, because their version must still rise for
// systems that compare it. The counter is shared by all transforms, so no two changes get the same
// number.
void Transform::MarkWorldDirty() {
  worldDirty_ = true;
  worldVersion_ = ++g_worldVersion;
  for (Transform* c : children_) c->MarkWorldDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
  if (!Finite(p)) return;  // a NaN placement would poison every child and body
  localPosition_ = p;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // One test covers all four parts: a NaN or infinity in any of them makes the sum non-finite.
  if (!std::isfinite(q.x + q.y + q.z + q.w)) return;
  localRotation_ = q.normalized();
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (!Finite(s)) return;
  localScale_ = s;
  MarkWorldDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (worldDirty_) {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // Asking the parent first refreshes any dirty ancestors on the way. The local matrix applies
    // first: local x 2 under an unrotated, unscaled parent at x 10 gives world x 12.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  return localToWorldMatrix().GetColumn3(3);
}

void Transform::SetPosition(const Vector3& p) {
  if (!Finite(p)) return;
  // With an unrotated parent at x 10 and scale 2, world x 14 is stored as local x 2.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Either order gives the same result, as the position is converted through the parent alone. A
  // non-finite half is dropped while the other still applies.
  SetRotation(q);
  SetPosition(p);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return localToWorldMatrix().inverse().MultiplyPoint(p);
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  // Uses rotation alone, so scale does not change the length of a direction.
  return Quaternion::Inverse(rotation()) * d;
}

void Transform::Rotate(const Vector3& eulerDeg) {
  SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// Unlinks both sides but marks nothing dirty; the caller has to do that.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Refuse a loop: an object cannot become a child of its own descendant.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) return;
  // Read before detaching, since all three depend on the old parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localRotation_ =
        parent_ ? (Quaternion::Inverse(parent_->rotation()) * worldRot).normalized() : worldRot;
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 becomes 3; under a parent scale of 0 it stays 6
    // instead of dividing by zero.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    worldDirty_ = true;
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
  }
  // Needed in both cases: cached matrices in this subtree were built through the old parent.
  MarkWorldDirty();
  Lifecycle::ParentChanged(*gameObject());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Takes the first child that matches each part and never backtracks: if two children are named "a"
// and only the second holds "b", "a/b" gives null. An empty path gives null too.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject()->rootIndex();
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Removed first, so the index refers to the list without this transform. Moving A to 5 in A, B,
  // C clamps to 2 and gives B, C, A.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

}  // namespace platform
