#include "platform/physics/shape_geometry2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

struct P {
  double x = 0.0;
  double y = 0.0;
};

P Sub(P a, P b) {
  return {a.x - b.x, a.y - b.y};
}
double Dist2(P a, P b) {
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
// Twice the signed area of (o, a, b): positive when b lies left of o→a.
double Cross(P o, P a, P b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
P ToP(Vector2 v) {
  return {v.x, v.y};
}
bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

double SignedArea(const P* v, int n) {
  double s = 0.0;
  for (int i = 0; i < n; ++i) {
    const P& a = v[i];
    const P& b = v[(i + 1) % n];
    s += a.x * b.y - a.y * b.x;
  }
  return 0.5 * s;
}

// Andrew's monotone chain: counter-clockwise, exact collinear points left out.
void Hull(std::vector<P>& pts, std::vector<P>& hull) {
  std::sort(pts.begin(), pts.end(),
            [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end(), [](P a, P b) { return a.x == b.x && a.y == b.y; }),
            pts.end());
  const int n = static_cast<int>(pts.size());
  hull.clear();
  if (n < 3) {
    hull = pts;
    return;
  }
  hull.resize(static_cast<std::size_t>(2 * n));
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0) --k;
    hull[k++] = pts[i];
  }
  for (int i = n - 2, t = k + 1; i >= 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0) --k;
    hull[k++] = pts[i];
  }
  hull.resize(static_cast<std::size_t>(k - 1));
}

// Welds near vertices and drops nearly collinear ones; a subset of a convex
// polygon's vertices stays convex, so this only ever shrinks it a hair.
void CleanHull(std::vector<P>& h) {
  constexpr double kWeld2 = ShapeGeometry2D::kWeld * ShapeGeometry2D::kWeld;
  constexpr double kFlat = 5e-4;
  bool changed = true;
  while (changed && h.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < h.size() && h.size() >= 3; ++i) {
      const std::size_t j = (i + 1) % h.size();
      if (Dist2(h[i], h[j]) < kWeld2) {
        h.erase(h.begin() + static_cast<std::ptrdiff_t>(j));
        changed = true;
      }
    }
    for (std::size_t i = 0; i < h.size() && h.size() >= 3; ++i) {
      const P& a = h[(i + h.size() - 1) % h.size()];
      const P& c = h[(i + 1) % h.size()];
      const double base = std::sqrt(Dist2(a, c));
      if (base <= 0.0 || std::abs(Cross(a, h[i], c)) / base < kFlat) {
        h.erase(h.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      }
    }
  }
}

// More than Box2D takes: give up the corners that carry the least area.
// Returns the deepest cut made (how far a dropped corner lay outside).
double TrimCorners(std::vector<P>& h) {
  double deepest = 0.0;
  while (h.size() > static_cast<std::size_t>(ShapeGeometry2D::kMaxVertices)) {
    std::size_t best = 0;
    double bestArea = 1e300;
    for (std::size_t i = 0; i < h.size(); ++i) {
      const double a =
          std::abs(Cross(h[(i + h.size() - 1) % h.size()], h[i], h[(i + 1) % h.size()]));
      if (a < bestArea) {
        bestArea = a;
        best = i;
      }
    }
    const P& a = h[(best + h.size() - 1) % h.size()];
    const P& c = h[(best + 1) % h.size()];
    const double base = std::sqrt(Dist2(a, c));
    deepest = std::max(deepest, base > 0.0 ? bestArea / base : std::sqrt(Dist2(a, h[best])));
    h.erase(h.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return deepest;
}

bool PieceFrom(std::vector<P>& pts, ConvexPiece2D& out) {
  std::vector<P> h;
  Hull(pts, h);
  CleanHull(h);
  TrimCorners(h);
  if (h.size() < 3) return false;
  const int n = static_cast<int>(h.size());
  const double area = SignedArea(h.data(), n);
  double maxEdge = 0.0;
  for (int i = 0; i < n; ++i) maxEdge = std::max(maxEdge, std::sqrt(Dist2(h[i], h[(i + 1) % n])));
  // No area, or thinner than the weld distance: a sliver Box2D would choke on.
  if (!(area > 1e-5) || 2.0 * area / maxEdge < 0.004) return false;
  out.count = n;
  for (int i = 0; i < n; ++i) out.v[i] = {static_cast<float>(h[i].x), static_cast<float>(h[i].y)};
  return true;
}

bool ProperCross(P a, P b, P c, P d) {
  const double d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Does the candidate's hull stay within the bulge tolerance of the ribbon?
// `cut`: how deep a corner may be cut to keep to eight vertices.
bool Fits(const std::vector<P>& cand, double ribbonArea, double bulge, double cut,
          std::vector<P>& scratch, std::vector<P>& hull) {
  scratch = cand;
  Hull(scratch, hull);
  CleanHull(hull);
  if (hull.size() < 3 || TrimCorners(hull) > cut) return false;
  const int n = static_cast<int>(hull.size());
  double perimeter = 0.0;
  for (int i = 0; i < n; ++i) perimeter += std::sqrt(Dist2(hull[i], hull[(i + 1) % n]));
  if (SignedArea(hull.data(), n) - ribbonArea > bulge * perimeter * 0.5) return false;
  for (const P& p : cand) {
    double inside = 1e300;
    for (int i = 0; i < n; ++i) {
      const P& a = hull[i];
      const P& b = hull[(i + 1) % n];
      const double len = std::sqrt(Dist2(a, b));
      if (len > 0.0) inside = std::min(inside, Cross(a, b, p) / len);
    }
    if (inside > bulge) return false;
  }
  return true;
}

// A road is laid a pair every 0.1 along the pen's path, and every edge of
// its chain is a shape of its own to Box2D: each one near a car makes pairs
// with every piece of it. Points that lie within a hair of the straight
// line through their neighbours add nothing a wheel can feel (Box2D rounds
// every edge by 0.01), so they go (Douglas-Peucker; a chain that grows as it
// is drawn is straightened by ChainCleaner2D instead, with the same hair).
constexpr double kHair = 0.004;

void Straighten(std::vector<P>& pts, bool loop) {
  if (loop) pts.push_back(pts.front());
  const std::size_t n = pts.size();
  if (n < 3) {
    if (loop) pts.pop_back();
    return;
  }
  std::vector<char> keep(n, 0);
  keep[0] = keep[n - 1] = 1;
  std::vector<std::pair<std::size_t, std::size_t>> todo{{0, n - 1}};
  while (!todo.empty()) {
    const auto [a, b] = todo.back();
    todo.pop_back();
    const double len = std::sqrt(Dist2(pts[a], pts[b]));
    double worst = 0.0;
    std::size_t at = a;
    for (std::size_t k = a + 1; k < b; ++k) {
      const double d = len > 0.0 ? std::abs(Cross(pts[a], pts[b], pts[k])) / len
                                 : std::sqrt(Dist2(pts[a], pts[k]));
      if (d > worst) {
        worst = d;
        at = k;
      }
    }
    if (worst <= kHair) continue;
    keep[at] = 1;
    todo.push_back({a, at});
    todo.push_back({at, b});
  }
  constexpr double kMerge2 = ShapeGeometry2D::kChainMerge * ShapeGeometry2D::kChainMerge;
  std::vector<P> kept;
  for (std::size_t i = 0; i < n; ++i)
    if (keep[i] && (kept.empty() || Dist2(pts[i], kept.back()) > kMerge2 || i == n - 1))
      kept.push_back(pts[i]);
  if (loop) {
    kept.pop_back();  // the first point again
    while (kept.size() >= 2 && Dist2(kept.back(), kept.front()) <= kMerge2) kept.pop_back();
    if (kept.size() < 3) {
      pts.pop_back();
      return;
    }
  } else if (kept.size() >= 3 && Dist2(kept[kept.size() - 1], kept[kept.size() - 2]) <= kMerge2) {
    kept.erase(kept.end() - 2);
  }
  pts.swap(kept);
}

}  // namespace

bool ShapeGeometry2D::MakePiece(const Vector2* points, int count, ConvexPiece2D& out) {
  std::vector<P> pts;
  pts.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i)
    if (Finite(points[i])) pts.push_back(ToP(points[i]));
  return PieceFrom(pts, out);
}

bool ShapeGeometry2D::TransformPiece(const ConvexPiece2D& in, const Affine2D& xf,
                                     ConvexPiece2D& out) {
  if (!xf.finite()) return false;
  std::vector<P> pts;
  pts.reserve(static_cast<std::size_t>(in.count));
  for (int i = 0; i < in.count; ++i) {
    const double x = in.v[i].x, y = in.v[i].y;
    pts.push_back({xf.a * x + xf.b * y + xf.tx, xf.c * x + xf.d * y + xf.ty});
  }
  return PieceFrom(pts, out);
}

double ShapeGeometry2D::Area(const ConvexPiece2D& piece) {
  P v[8];
  for (int i = 0; i < piece.count; ++i) v[i] = ToP(piece.v[i]);
  return SignedArea(v, piece.count);
}

bool ShapeGeometry2D::Contains(const ConvexPiece2D& piece, Vector2 q, double slop) {
  const P p = ToP(q);
  for (int i = 0; i < piece.count; ++i) {
    const P a = ToP(piece.v[i]);
    const P b = ToP(piece.v[(i + 1) % piece.count]);
    const double len = std::sqrt(Dist2(a, b));
    if (Cross(a, b, p) < -slop * len) return false;
  }
  return piece.count >= 3;
}

bool ShapeGeometry2D::IsRibbon(const std::vector<Vector2>& p) {
  const std::size_t n = p.size();
  if (n < 4 || n % 2 != 0) return false;
  const std::size_t m = n / 2;
  for (std::size_t j = 0; j + 1 < m; ++j) {
    const P l0 = ToP(p[j]), r0 = ToP(p[n - 1 - j]), l1 = ToP(p[j + 1]), r1 = ToP(p[n - 2 - j]);
    const P seg{(l0.x + r0.x - l1.x - r1.x) * 0.5, (l0.y + r0.y - l1.y - r1.y) * 0.5};
    const double segLen = std::sqrt(seg.x * seg.x + seg.y * seg.y);
    if (!(segLen > 1e-6)) return false;
    // A stroke lays each pair across the way the pen went from the pair
    // before, so every rung is square to the step between rung midpoints.
    const P rung = Sub(r0, l0);
    const double rungLen = std::sqrt(rung.x * rung.x + rung.y * rung.y);
    if (std::abs(rung.x * seg.x + rung.y * seg.y) > 0.05 * rungLen * segLen + 1e-9) return false;
  }
  return true;
}

void ShapeGeometry2D::RibbonPieces(const std::vector<Vector2>& path,
                                   std::vector<ConvexPiece2D>& out, bool loose) {
  const int n = static_cast<int>(path.size());
  const int m = n / 2;
  auto L = [&](int j) { return ToP(path[static_cast<std::size_t>(j)]); };
  auto R = [&](int j) { return ToP(path[static_cast<std::size_t>(n - 1 - j)]); };
  auto quad = [&](int j, P* q) {
    q[0] = L(j);
    q[1] = L(j + 1);
    q[2] = R(j + 1);
    q[3] = R(j);
  };
  double total = 0.0;
  for (int j = 0; j + 1 < m; ++j) {
    P q[4];
    quad(j, q);
    total += SignedArea(q, 4);
  }
  const double s = total < 0.0 ? -1.0 : 1.0;

  enum class Kind { Degenerate, Convex, Concave, Folded };
  auto classify = [&](int j, int& reflex) {
    P q[4];
    quad(j, q);
    const double a = SignedArea(q, 4) * s;
    if (std::abs(a) < 1e-9) return Kind::Degenerate;
    double c[4];
    bool convex = a > 0.0;
    int worst = 0;
    for (int i = 0; i < 4; ++i) {
      c[i] = s * Cross(q[i], q[(i + 1) % 4], q[(i + 2) % 4]);
      if (c[i] < -1e-12) convex = false;
      if (c[i] < c[worst]) worst = i;
    }
    if (convex) return Kind::Convex;
    if (a <= 0.0 || ProperCross(q[0], q[1], q[2], q[3]) || ProperCross(q[1], q[2], q[3], q[0]))
      return Kind::Folded;
    reflex = (worst + 1) % 4;
    return Kind::Concave;
  };
  auto emitTri = [&](P a, P b, P c) {
    std::vector<P> t{a, b, c};
    ConvexPiece2D piece;
    if (PieceFrom(t, piece)) out.push_back(piece);
  };

  std::vector<P> cand, scratch, hull;
  int j = 0;
  while (j + 1 < m) {
    int reflex = 0;
    const Kind k = classify(j, reflex);
    P q[4];
    quad(j, q);
    if (k == Kind::Degenerate) {
      ++j;
      continue;
    }
    if (k == Kind::Folded) {
      // Where the pen turned back on itself: the two triangles the mesh draws.
      emitTri(q[0], q[1], q[2]);
      emitTri(q[0], q[2], q[3]);
      ++j;
      continue;
    }
    if (k == Kind::Concave) {
      const int r = reflex;
      emitTri(q[r], q[(r + 1) % 4], q[(r + 2) % 4]);
      emitTri(q[r], q[(r + 2) % 4], q[(r + 3) % 4]);
      ++j;
      continue;
    }
    // Convex: grow the piece pair by pair while it stays convex enough.
    cand.assign(q, q + 4);
    double area = std::abs(SignedArea(q, 4));
    double width = std::min(std::sqrt(Dist2(q[0], q[3])), std::sqrt(Dist2(q[1], q[2])));
    int end = j + 1;
    while (end + 1 < m && end - j < kMaxPairsPerPiece) {
      int unused = 0;
      if (classify(end, unused) != Kind::Convex) break;
      P nq[4];
      quad(end, nq);
      cand.push_back(nq[1]);
      cand.push_back(nq[2]);
      const double nextArea = area + std::abs(SignedArea(nq, 4));
      const double nextWidth = std::min(width, std::sqrt(Dist2(nq[1], nq[2])));
      const double bulge =
          loose ? std::clamp(kLooseBulgeShare * nextWidth, kBulge, kMaxLooseBulge) : kBulge;
      if (!Fits(cand, nextArea, bulge, loose ? kCut : 0.0, scratch, hull)) {
        cand.pop_back();
        cand.pop_back();
        break;
      }
      area = nextArea;
      width = nextWidth;
      ++end;
    }
    ConvexPiece2D piece;
    if (PieceFrom(cand, piece)) out.push_back(piece);
    j = end;
  }
}

bool ShapeGeometry2D::FillPieces(const std::vector<Vector2>& path,
                                 std::vector<ConvexPiece2D>& out) {
  struct Edge {
    P lo, hi;
    int dir;
    double XAt(double y) const {
      if (y <= lo.y) return lo.x;
      if (y >= hi.y) return hi.x;
      return lo.x + (hi.x - lo.x) * (y - lo.y) / (hi.y - lo.y);
    }
  };
  const std::size_t n = path.size();
  std::vector<Edge> edges;
  edges.reserve(n);
  std::vector<double> ys;
  ys.reserve(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    const P a = ToP(path[i]);
    const P b = ToP(path[(i + 1) % n]);
    if (a.y == b.y) continue;  // flat edges change no winding
    if (a.y < b.y) {
      edges.push_back({a, b, +1});
    } else {
      edges.push_back({b, a, -1});
    }
    ys.push_back(a.y);
    ys.push_back(b.y);
  }
  if (edges.size() < 2) return true;
  std::vector<int> order(edges.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return edges[a].lo.y < edges[b].lo.y; });

  // Every edge meets the edges beside it, and every crossing adds a slab
  // with a piece per span: an outline that crosses itself all over (a
  // damaged record) would cost the square of its length, or worse. The
  // work is counted as it goes and given up once past the budget.
  long long work = 0;
  int crossings = 0;

  // Crossings split the slabs too, so that inside every slab the edges keep
  // their left-to-right order.
  std::vector<int> active;
  for (int e : order) {
    const Edge& E = edges[e];
    work += static_cast<long long>(active.size()) + 1;
    if (work > kMaxFillWork) return false;
    std::erase_if(active, [&](int a) { return edges[a].hi.y <= E.lo.y; });
    for (int a : active) {
      const Edge& A = edges[a];
      if (!ProperCross(E.lo, E.hi, A.lo, A.hi)) continue;
      const P r = Sub(E.hi, E.lo), s = Sub(A.hi, A.lo);
      const double den = r.x * s.y - r.y * s.x;
      if (den == 0.0) continue;
      const double t = ((A.lo.x - E.lo.x) * s.y - (A.lo.y - E.lo.y) * s.x) / den;
      const double y = E.lo.y + t * r.y;
      if (y > std::max(E.lo.y, A.lo.y) && y < std::min(E.hi.y, A.hi.y)) {
        if (++crossings > kMaxFillPieces) return false;
        ys.push_back(y);
      }
    }
    active.push_back(e);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

  struct Trap {
    P bl, br, tl, tr;
  };
  std::vector<Trap> traps;
  // The spans of the slab below by the two edges that bound them, sorted,
  // so that a span going on between the same two edges grows its piece.
  std::vector<std::pair<long long, int>> open, nextOpen;
  std::vector<std::pair<double, int>> row;
  active.clear();
  std::size_t next = 0;
  const long long stride = static_cast<long long>(edges.size());
  for (std::size_t s = 0; s + 1 < ys.size(); ++s) {
    const double ya = ys[s], yb = ys[s + 1];
    while (next < order.size() && edges[order[next]].lo.y <= ya) active.push_back(order[next++]);
    std::erase_if(active, [&](int a) { return edges[a].hi.y <= ya; });
    work += static_cast<long long>(active.size()) + 1;
    if (work > kMaxFillWork) return false;
    const double ym = 0.5 * (ya + yb);
    row.clear();
    for (int a : active)
      if (edges[a].lo.y <= ya && edges[a].hi.y >= yb) row.push_back({edges[a].XAt(ym), a});
    std::sort(row.begin(), row.end());
    nextOpen.clear();
    int w = 0;
    for (std::size_t k = 0; k + 1 < row.size(); ++k) {
      w += edges[row[k].second].dir;
      if (w == 0) continue;
      const int l = row[k].second, r = row[k + 1].second;
      const long long key = l * stride + r;
      const Edge& El = edges[l];
      const Edge& Er = edges[r];
      const auto below =
          std::lower_bound(open.begin(), open.end(), std::pair<long long, int>{key, -1});
      int idx = -1;
      if (below != open.end() && below->first == key) {
        idx = below->second;
        traps[static_cast<std::size_t>(idx)].tl = {El.XAt(yb), yb};
        traps[static_cast<std::size_t>(idx)].tr = {Er.XAt(yb), yb};
      } else {
        if (traps.size() >= static_cast<std::size_t>(kMaxFillPieces)) return false;
        idx = static_cast<int>(traps.size());
        traps.push_back({{El.XAt(ya), ya}, {Er.XAt(ya), ya}, {El.XAt(yb), yb}, {Er.XAt(yb), yb}});
      }
      nextOpen.push_back({key, idx});
    }
    std::sort(nextOpen.begin(), nextOpen.end());
    open.swap(nextOpen);
  }
  for (const Trap& t : traps) {
    std::vector<P> pts{t.bl, t.br, t.tr, t.tl};
    ConvexPiece2D piece;
    if (PieceFrom(pts, piece)) out.push_back(piece);
  }
  return true;
}

void ShapeGeometry2D::HullPiece(const std::vector<Vector2>& path, std::vector<ConvexPiece2D>& out) {
  std::vector<P> pts, hull;
  pts.reserve(path.size());
  for (Vector2 v : path)
    if (Finite(v)) pts.push_back(ToP(v));
  Hull(pts, hull);
  // Trimming a hull to eight corners costs the square of its size: a few
  // hundred evenly spread corners keep nearly all of its area.
  constexpr std::size_t kKeep = 256;
  if (hull.size() > kKeep) {
    std::vector<P> fewer;
    fewer.reserve(kKeep);
    for (std::size_t i = 0; i < kKeep; ++i) fewer.push_back(hull[i * hull.size() / kKeep]);
    hull.swap(fewer);
  }
  ConvexPiece2D piece;
  if (PieceFrom(hull, piece)) out.push_back(piece);
}

ShapeGeometry2D::Cut ShapeGeometry2D::Decompose(const std::vector<Vector2>& path,
                                                std::vector<ConvexPiece2D>& out) {
  std::vector<Vector2> clean;
  clean.reserve(path.size());
  for (Vector2 v : path)
    if (Finite(v)) clean.push_back(v);
  if (clean.size() < 3) return Cut::Exact;
  if (clean.size() > static_cast<std::size_t>(kMaxOutlinePoints)) {
    HullPiece(clean, out);
    return Cut::TooLong;
  }
  if (IsRibbon(clean)) {
    RibbonPieces(clean, out);
    return Cut::Exact;
  }
  if (FillPieces(clean, out)) return Cut::Exact;
  HullPiece(clean, out);
  return Cut::TooTangled;
}

bool ShapeGeometry2D::ClosesOnItself(const std::vector<Vector2>& points) {
  return points.size() >= 4 &&
         Dist2(ToP(points.front()), ToP(points.back())) <= kChainMerge * kChainMerge;
}

CleanChain2D ShapeGeometry2D::CleanChain(const std::vector<Vector2>& points) {
  constexpr double kMerge2 = kChainMerge * kChainMerge;
  CleanChain2D out;
  std::vector<P> pts;
  pts.reserve(points.size());
  for (Vector2 v : points)
    if (Finite(v)) pts.push_back(ToP(v));
  if (pts.size() >= 4 && Dist2(pts.front(), pts.back()) <= kMerge2) {
    out.loop = true;
    pts.pop_back();
  }
  std::vector<P> kept;
  kept.reserve(pts.size());
  for (const P& p : pts)
    if (kept.empty() || Dist2(p, kept.back()) > kMerge2) kept.push_back(p);
  if (out.loop) {
    while (kept.size() >= 2 && Dist2(kept.back(), kept.front()) <= kMerge2) kept.pop_back();
    if (kept.size() < 3) out.loop = false;
  }
  if (kept.size() < 2) return out;

  const int n = static_cast<int>(kept.size());
  const double area = SignedArea(kept.data(), n);
  double perimeter = 0.0;
  for (int i = 0; i + 1 < n; ++i) perimeter += std::sqrt(Dist2(kept[i], kept[i + 1]));
  if (out.loop || std::abs(area) > 0.002 * perimeter) {
    // Box2D's one-sided edges are solid on their right: counter-clockwise
    // around the inside puts that side outwards.
    if (area < 0.0) std::reverse(kept.begin(), kept.end());
  } else {
    out.twoSided = true;
  }
  Straighten(kept, out.loop);
  out.points.reserve(kept.size());
  for (const P& p : kept) out.points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  return out;
}

// --- chains cleaned from the middle out ------------------------------------

namespace {

constexpr double kPi = 3.14159265358979323846;

// How far off its direction from the run's start a point may be seen for
// the point to stay within a hair of the line; any way at all when nearer.
double HalfWidth(double dist) {
  return dist <= kHair ? kPi : std::asin(kHair / dist);
}

// The point beyond a, away from b, where the chain would go on straight.
Vector2 Beyond(Vector2 a, Vector2 b) {
  return {2.0f * a.x - b.x, 2.0f * a.y - b.y};
}

}  // namespace

void ChainCleaner2D::Half::Start(Vector2 middle) {
  kept.assign(1, middle);
  hasTail = false;
  lastMerged = middle;
  ref = lo = hi = reach = 0.0;
  cross = length = 0.0;
  changedFrom = 0;
}

void ChainCleaner2D::Half::Add(Vector2 p) {
  constexpr double kMerge2 = ShapeGeometry2D::kChainMerge * ShapeGeometry2D::kChainMerge;
  const P q = ToP(p), last = ToP(lastMerged);
  if (Dist2(q, last) <= kMerge2) return;
  cross += last.x * q.y - last.y * q.x;
  length += std::sqrt(Dist2(q, last));
  lastMerged = p;
  if (hasTail) {
    // The point goes on the run when every point of the run so far stays
    // within a hair of the line to it, and it is farther out than they are.
    const P a = ToP(kept.back());
    const double d = std::sqrt(Dist2(q, a));
    const double t = std::remainder(std::atan2(q.y - a.y, q.x - a.x) - ref, 2.0 * kPi);
    if (d > reach && t >= lo && t <= hi) {
      const double w = HalfWidth(d);
      lo = std::max(lo, t - w);
      hi = std::min(hi, t + w);
      reach = d;
      tail = p;
      changedFrom = std::min(changedFrom, kept.size());
      return;
    }
    kept.push_back(tail);  // where it was: the place stays the same
  }
  const P a = ToP(kept.back());
  const double d = std::sqrt(Dist2(q, a));
  ref = std::atan2(q.y - a.y, q.x - a.x);
  hi = HalfWidth(d);
  lo = -hi;
  reach = d;
  tail = p;
  hasTail = true;
  changedFrom = std::min(changedFrom, kept.size());
}

void ChainCleaner2D::Start(Vector2 middle) {
  front_.Start(middle);
  back_.Start(middle);
}

int ChainCleaner2D::pointCount() const {
  return static_cast<int>(front_.size() + back_.size()) - 1;
}

double ChainCleaner2D::Area() const {
  // The merged points in chain order run from the front half's outermost
  // in to the middle and out along the back half; the front half's sum was
  // taken outward, so it counts against.
  const Vector2 first = front_.outer(), last = back_.outer();
  const double closing =
      static_cast<double>(last.x) * first.y - static_cast<double>(last.y) * first.x;
  return 0.5 * (back_.cross - front_.cross + closing);
}

bool ChainCleaner2D::twoSided() const {
  return !(std::abs(Area()) > 0.002 * (front_.length + back_.length));
}

bool ChainCleaner2D::reversed() const {
  return !twoSided() && Area() < 0.0;
}

CleanChain2D ChainCleaner2D::Whole() const {
  CleanChain2D out;
  out.points.reserve(static_cast<std::size_t>(pointCount()));
  for (std::size_t i = front_.size(); i-- > 1;) out.points.push_back(front_.at(i));
  for (std::size_t i = 0; i < back_.size(); ++i) out.points.push_back(back_.at(i));
  out.twoSided = twoSided();
  // Box2D's one-sided edges are solid on their right: counter-clockwise
  // around the inside puts that side outwards.
  if (reversed()) std::reverse(out.points.begin(), out.points.end());
  return out;
}

std::size_t ChainCleaner2D::PieceCount(const Half& h) const {
  const std::size_t n = h.size();
  return n <= 1 ? 0 : (n - 2) / kPieceEdges + 1;
}

void ChainCleaner2D::Piece(int half, std::size_t j, CleanChain2D& out) const {
  const Half& h = half == 0 ? front_ : back_;
  const Half& other = half == 0 ? back_ : front_;
  const std::size_t n = h.size();
  const std::size_t s = j * kPieceEdges;
  const std::size_t e = std::min(s + kPieceEdges, n - 1);
  out = CleanChain2D{};
  out.piece = true;
  out.key = static_cast<int>(2 * j) + half;
  for (std::size_t i = s; i <= e; ++i) out.points.push_back(h.at(i));
  const Vector2 outward = e + 1 < n ? h.at(e + 1) : Beyond(h.at(e), h.at(e - 1));
  const Vector2 inward =
      s > 0 ? h.at(s - 1) : (other.size() >= 2 ? other.at(1) : Beyond(h.at(0), h.at(1)));
  out.prev = inward;
  out.next = outward;
  // The front half runs inward in chain order, and a turned chain both ways.
  if ((half == 0) != reversed()) {
    std::reverse(out.points.begin(), out.points.end());
    std::swap(out.prev, out.next);
  }
}

void ChainCleaner2D::Pieces(std::vector<CleanChain2D>& out) const {
  const std::size_t pieces = std::max(PieceCount(front_), PieceCount(back_));
  for (std::size_t j = 0; j < pieces; ++j)
    for (int half = 0; half < 2; ++half)
      if (j < PieceCount(half == 0 ? front_ : back_)) Piece(half, j, out.emplace_back());
}

void ChainCleaner2D::ChangedPieces(std::vector<CleanChain2D>& out) const {
  for (int half = 0; half < 2; ++half) {
    const Half& h = half == 0 ? front_ : back_;
    const Half& other = half == 0 ? back_ : front_;
    // A piece reaches one point past its ends; the first looks into the
    // other half at its second point.
    std::size_t first = PieceCount(h);
    if (h.changedFrom != kUnchanged) {
      const std::size_t reach = kPieceEdges + 1;
      first = h.changedFrom > reach ? (h.changedFrom - reach) / kPieceEdges : 0;
    }
    if (other.changedFrom <= 1) first = 0;
    for (std::size_t j = first; j < PieceCount(h); ++j) Piece(half, j, out.emplace_back());
  }
}

void ChainCleaner2D::MarkBuilt() {
  front_.changedFrom = kUnchanged;
  back_.changedFrom = kUnchanged;
}

bool ShapeGeometry2D::GrowBounds(const std::vector<Vector2>& points, Vector2& lo, Vector2& hi,
                                 bool any) {
  for (Vector2 p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!any) {
      lo = hi = p;
      any = true;
    } else {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  return any;
}

}  // namespace platform
