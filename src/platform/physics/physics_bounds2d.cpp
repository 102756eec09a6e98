/*
 * Decides which shapes are fit for Box2D by testing plain numbers, without changing any shape.
 * DropUnsound runs the piece, circle and chain tests over a collider's lists and erases what
 * fails, and those tests all rest on Within, which refuses NaN and infinity as well as values
 * beyond the bound.
 */
#include "platform/physics/physics_bounds2d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

bool PhysicsBounds2D::Within(float v) {
  return std::isfinite(v) && std::abs(v) <= kWorldBound;
}

bool PhysicsBounds2D::Within(Vector2 p) {
  return Within(p.x) && Within(p.y);
}

bool PhysicsBounds2D::SoundPiece(const ConvexPiece2D& piece) {
  const int n = piece.count;
  if (n < 3 || n > 8) return false;
  for (int i = 0; i < n; ++i)
    if (!Within(piece.v[i])) return false;
  // In float, as Box2D will compute with them: every turn strictly left.
  double area = 0.0;
  // The indices wrap, so the corners at the seam are tested too. For the unit square from (0, 0)
  // every turn is 1 and area, which is twice the real one, ends at 2; three points in a line give
  // a turn of 0 and are refused.
  for (int i = 0; i < n; ++i) {
    const Vector2 a = piece.v[i], b = piece.v[(i + 1) % n], c = piece.v[(i + 2) % n];
    const double turn = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - b.y) -
                        (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - b.x);
    if (!(turn > 0.0)) return false;
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return area > 0.0;
}

bool PhysicsBounds2D::SoundChain(const CleanChain2D& chain) {
  const std::size_t n = chain.points.size();
  if (n < 2) return false;
  const auto apart = [](Vector2 a, Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Squared to spare a root: points 0.003 apart give 0.000009, under the limit of 0.000025, and
    // fail.
    return dx * dx + dy * dy > kLinearSlop * kLinearSlop;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (!Within(chain.points[i])) return false;
    if (i > 0 && !apart(chain.points[i - 1], chain.points[i])) return false;
  }
  // A loop must not repeat its first point at the end, since the two would be no distance apart.
  return !(chain.loop || chain.twoSided) || apart(chain.points.front(), chain.points.back());
}

// The rim has to fit as well as the centre: a centre at x 999999 with radius 2 reaches 1000001 and
// is refused.
bool PhysicsBounds2D::SoundCircle(const CircleShape2D& circle) {
  return Within(circle.center) && Within(circle.radius) && circle.radius > 0.0f &&
         Within(std::abs(circle.center.x) + circle.radius) &&
         Within(std::abs(circle.center.y) + circle.radius);
}

int PhysicsBounds2D::DropUnsound(ColliderShapes2D& shapes) {
  // Mass and covered pieces are filtered below but left out of the count, which is of colliding
  // shapes only.
  const std::size_t before = shapes.polygons.size() + shapes.circles.size() + shapes.chains.size();
  std::erase_if(shapes.polygons, [](const ConvexPiece2D& p) { return !SoundPiece(p); });
  std::erase_if(shapes.massPolygons, [](const ConvexPiece2D& p) { return !SoundPiece(p); });
  std::erase_if(shapes.covered, [](const ConvexPiece2D& p) { return !SoundPiece(p); });
  std::erase_if(shapes.circles, [](const CircleShape2D& c) { return !SoundCircle(c); });
  std::erase_if(shapes.chains, [](const CleanChain2D& c) { return !SoundChain(c); });
  const std::size_t after = shapes.polygons.size() + shapes.circles.size() + shapes.chains.size();
  return static_cast<int>(before - after);
}

std::string PhysicsBounds2D::Describe(Vector2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g, %g)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

}  // namespace platform
