/*
 * Fills a simple polygon by ear clipping. Triangles first turns away short or self-crossing input,
 * then works on a list of indices, reversed if the points run clockwise, so the results still
 * index the caller's own points. Each pass cuts one corner off that list, and the last three
 * corners make the final triangle. The signed area from Cross decides every turn, side and
 * containment test.
 */
#include "platform/math/polygon_fill.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// Positive when b lies left of the line from o to a, zero when the three are collinear: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float TwiceArea(const std::vector<Vector2>& p) {
  float a = 0.0f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a corner touching a
// candidate ear blocks it.
bool Inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  auto on = [](Vector2 p, Vector2 q, Vector2 r) {  // r on segment pq, given collinear
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  // A zero means that endpoint is collinear with the other segment, so touching and overlapping
  // sides count as meeting too.
  return (d1 == 0 && on(c, d, a)) || (d2 == 0 && on(c, d, b)) || (d3 == 0 && on(a, b, c)) ||
         (d4 == 0 && on(a, b, d));
}

}  // namespace

bool PolygonFill::CrossesItself(const std::vector<Vector2>& p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      // Neighbouring sides share a corner; that is not a crossing.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;
      if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

std::vector<int> PolygonFill::Triangles(const std::vector<Vector2>& points) {
  std::vector<int> out;
  if (points.size() < 3 || CrossesItself(points)) return out;
  std::vector<int> left(points.size());
  std::iota(left.begin(), left.end(), 0);
  // Worked counter-clockwise, so an ear is a left turn with no corner inside.
  if (TwiceArea(points) < 0.0f) std::reverse(left.begin(), left.end());
  std::size_t guard = 0;
  while (left.size() > 3 && guard < points.size() * points.size()) {
    ++guard;
    bool cut = false;
    for (std::size_t k = 0; k < left.size(); ++k) {
      // Adding the size before subtracting 1 keeps the unsigned index from wrapping at k = 0.
      const int ia = left[(k + left.size() - 1) % left.size()], ib = left[k],
                ic = left[(k + 1) % left.size()];
      const Vector2 a = points[ia], b = points[ib], c = points[ic];
      if (Cross(a, b, c) <= 0.0f) continue;
      bool empty = true;
      for (int other : left)
        if (other != ia && other != ib && other != ic && Inside(points[other], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
      cut = true;
      break;
    }
    // Only collinear corners are left: nothing more to fill.
    if (!cut) break;
  }
  // For a counter-clockwise unit square the loop cuts 3, 0, 1 and leaves 1, 2, 3 for here.
  if (left.size() == 3 && Cross(points[left[0]], points[left[1]], points[left[2]]) > 0.0f)
    out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace platform
