/*
 * Holds a rectangle's size and turns it, with the offset, into one convex polygon in the body's
 * frame.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_shapes2d.h"

namespace platform {

void BoxCollider2D::SetSize(Vector2 s) {
  // Zero passes; a refused size leaves the old one and the built shapes alone.
  if (!std::isfinite(s.x) || !std::isfinite(s.y) || s.x < 0.0f || s.y < 0.0f) {
    Debug::LogWarning("BoxCollider2D on " + gameObject()->name + ": size (" + std::to_string(s.x) +
                      ", " + std::to_string(s.y) + ") is refused");
    return;
  }
  size_ = s;
  MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) {
  const Vector2 h = size_ * 0.5f;
  const Vector2 o = offset();
  // Corners run counter-clockwise before toBody; a mirroring map reverses that order.
  const Vector2 corners[4] = {
      toBody.Apply(o + Vector2{-h.x, -h.y}), toBody.Apply(o + Vector2{h.x, -h.y}),
      toBody.Apply(o + Vector2{h.x, h.y}), toBody.Apply(o + Vector2{-h.x, h.y})};
  ConvexPiece2D piece;
  // When MakePiece() returns false, the collider adds no polygon.
  if (ShapeGeometry2D::MakePiece(corners, 4, piece)) out.polygons.push_back(piece);
}

bool BoxCollider2D::LocalBounds(Vector2& lo, Vector2& hi) const {
  // These bounds are in the collider's own frame, without toBody.
  lo = offset() - size_ * 0.5f;
  hi = offset() + size_ * 0.5f;
  return true;
}

}  // namespace platform
