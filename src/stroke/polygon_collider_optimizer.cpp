#include "stroke/polygon_collider_optimizer.h"

#include <cmath>

#include "platform/render/camera.h"
#include "workshop/massive.h"

namespace game {

using platform::Vector2;

namespace {

// How far p lies from the line through a and b. Where a and b are the same
// point there is no line: the distance to that point serves instead, so a
// closed loop still keeps its far side.
double Distance(Vector2 a, Vector2 b, Vector2 p) {
  const double ax = a.x, ay = a.y, bx = b.x, by = b.y, px = p.x, py = p.y;
  const double base = std::hypot(bx - ax, by - ay);
  if (base == 0.0) return std::hypot(px - ax, py - ay);
  const double area2 = std::fabs((bx - ax) * (py - ay) - (px - ax) * (by - ay));
  return area2 / base;
}

void Reduce(const std::vector<Vector2>& P, std::size_t first, std::size_t last, double epsilon,
            std::vector<bool>& keep) {
  if (last <= first) return;
  double farthest = 0.0;
  std::size_t index = 0;
  for (std::size_t k = first; k < last; ++k) {
    const double d = Distance(P[first], P[last], P[k]);
    if (d > farthest) {
      farthest = d;
      index = k;
    }
  }
  if (index != 0 && farthest > epsilon) {
    keep[index] = true;
    Reduce(P, first, index, epsilon, keep);
    Reduce(P, index, last, epsilon, keep);
  }
}

}  // namespace

std::vector<Vector2> PolygonColliderOptimizer::DouglasPeucker(const std::vector<Vector2>& P,
                                                              double epsilon) {
  if (P.size() < 3) return P;
  std::vector<bool> keep(P.size(), false);
  keep.front() = true;
  keep.back() = true;
  // Copies of the first point at the end close the loop; they take no part
  // in the search, though the very last point is kept. The point the search
  // then ends on is a corner of the shape, so it stays too.
  std::size_t last = P.size() - 1;
  while (last > 0 && P[last].x == P[0].x && P[last].y == P[0].y) --last;
  keep[last] = true;
  Reduce(P, 0, last, epsilon, keep);
  std::vector<Vector2> out;
  for (std::size_t i = 0; i < P.size(); ++i)
    if (keep[i]) out.push_back(P[i]);
  return out;
}

void PolygonColliderOptimizer::Start() {
  platform::Camera* cam = platform::Camera::main();
  mas = cam ? cam->gameObject()->GetComponent<Massive>() : nullptr;
  // With a single stroke there is no car yet worth the work.
  if (!mas || mas->trail.size() < 2) return;
  if (!coll) {
    coll = gameObject()->GetComponent<platform::PolygonCollider2D>();
    if (!coll) return;
    for (int i = 0; i < coll->pathCount(); ++i) originalPaths.push_back(coll->GetPath(i));
  }
  for (std::size_t i = 0; i < originalPaths.size(); ++i)
    coll->SetPath(static_cast<int>(i), DouglasPeucker(originalPaths[i], tolerance));
}

}  // namespace game
