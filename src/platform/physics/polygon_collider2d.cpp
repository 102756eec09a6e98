/*
 * Turns a collider's outlines into convex pieces in two stages. The setters only store points and
 * mark the shape stale; BuildShapes cuts the outlines when it next runs, keeps the pieces in the
 * object's own space with the offset added, and then carries them into the body's frame. A
 * stroke's ribbon yields two sets of pieces, one to collide with and an exact one for the mass.
 */
#include "platform/physics/polygon_collider2d.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_shapes2d.h"

namespace platform {

void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0) {
    Debug::LogWarning("PolygonCollider2D on " + gameObject()->name + ": a path count of " +
                      std::to_string(count) + " is refused");
    return;
  }
  paths_.resize(static_cast<std::size_t>(count));
  // Without this flag BuildShapes would go on using the pieces cut from the old paths.
  piecesDirty_ = true;
  MarkShapeDirty();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) return {};
  return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& points) {
  if (index < 0 || index >= pathCount()) {
    Debug::LogWarning("PolygonCollider2D on " + gameObject()->name + ": there is no path " +
                      std::to_string(index) + " (path count " + std::to_string(pathCount()) + ")");
    return;
  }
  std::vector<Vector2>& path = paths_[static_cast<std::size_t>(index)];
  path.assign(points.begin(), points.end());
  std::size_t bad = 0;
  // Only counted for the message: the bad points stay in the path, so GetPath and
  // GetTotalPointCount still include them.
  for (Vector2 p : path)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) ++bad;
  if (bad > 0)
    Debug::LogWarning("PolygonCollider2D on " + gameObject()->name + ": path " +
                      std::to_string(index) + " has " + std::to_string(bad) +
                      " point(s) that are not numbers; the shape leaves them out");
  piecesDirty_ = true;
  MarkShapeDirty();
}

void PolygonCollider2D::SetPoints(const std::vector<Vector2>& points) {
  // After SetPathCount(0) there is no path 0, and SetPath would refuse the points.
  if (paths_.empty()) paths_.resize(1);
  SetPath(0, points);
}

int PolygonCollider2D::GetTotalPointCount() const {
  std::size_t n = 0;
  for (const auto& p : paths_) n += p.size();
  return static_cast<int>(n);
}

void PolygonCollider2D::BuildShapes(const Affine2D& toBody, ColliderShapes2D& out) {
  // The offset is baked into the pieces, so a new one means a new cut; a new toBody does not.
  if (piecesDirty_ || !(offsetUsed_ == offset())) {
    localPieces_.clear();
    localSolid_.clear();
    bool anyRibbon = false;
    std::vector<Vector2> shifted;
    for (std::size_t p = 0; p < paths_.size(); ++p) {
      const auto& path = paths_[p];
      shifted.resize(path.size());
      for (std::size_t i = 0; i < path.size(); ++i) shifted[i] = path[i] + offset();
      // Marks where this path's pieces begin: if earlier paths gave 3, first is 3 and the copy
      // below starts at the fourth.
      const std::size_t first = localPieces_.size();
      const ShapeGeometry2D::Cut cut = ShapeGeometry2D::Decompose(shifted, localPieces_);
      // A stroke's ribbon collides as fewer, larger pieces; any other
      // outline collides as cut.
      if (cut == ShapeGeometry2D::Cut::Exact && localPieces_.size() > first &&
          ShapeGeometry2D::IsRibbon(shifted)) {
        anyRibbon = true;
        ShapeGeometry2D::RibbonPieces(shifted, localSolid_, true);
      } else {
        localSolid_.insert(localSolid_.end(), localPieces_.begin() + first, localPieces_.end());
      }
      if (cut != ShapeGeometry2D::Cut::Exact) {
        // The points stay as they are (a save writes them back); only the
        // shape it collides with is the outline's hull.
        Debug::LogWarning(
            "PolygonCollider2D on " + gameObject()->name + ": path " + std::to_string(p) + " (" +
            std::to_string(path.size()) + " points) " +
            (cut == ShapeGeometry2D::Cut::TooLong ? "is too long" : "crosses itself too often") +
            " to cut into pieces; its hull stands in for it");
      }
    }
    // Without a ribbon both lists are the same, and an empty localSolid_ tells the code below that
    // one list serves for collision and mass.
    if (!anyRibbon) localSolid_.clear();
    piecesDirty_ = false;
    offsetUsed_ = offset();
  }
  ConvexPiece2D piece;
  if (localSolid_.empty()) {
    // A piece that the transform flattens to a sliver is dropped, as is every piece if toBody is
    // not finite.
    for (const ConvexPiece2D& local : localPieces_)
      if (ShapeGeometry2D::TransformPiece(local, toBody, piece)) out.polygons.push_back(piece);
    return;
  }
  for (const ConvexPiece2D& local : localSolid_)
    if (ShapeGeometry2D::TransformPiece(local, toBody, piece)) out.polygons.push_back(piece);
  for (const ConvexPiece2D& local : localPieces_)
    if (ShapeGeometry2D::TransformPiece(local, toBody, piece)) out.massPolygons.push_back(piece);
}

bool PolygonCollider2D::LocalBounds(Vector2& lo, Vector2& hi) const {
  bool any = false;
  for (const auto& path : paths_) any = ShapeGeometry2D::GrowBounds(path, lo, hi, any);
  // With no finite point the result is false, and lo and hi are just the caller's values moved by
  // the offset.
  lo += offset();
  hi += offset();
  return any;
}

}  // namespace platform
