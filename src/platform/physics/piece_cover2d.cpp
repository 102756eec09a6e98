#include "platform/physics/piece_cover2d.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace platform {
namespace {

struct D {
  double x = 0.0;
  double y = 0.0;
};

// Clipping a piece by a few others adds a vertex per cut at most.
constexpr int kCap = 16;

struct Frag {
  int n = 0;
  D v[kCap];
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // its box

  void Fit() {
    x0 = x1 = v[0].x;
    y0 = y1 = v[0].y;
    for (int i = 1; i < n; ++i) {
      x0 = std::min(x0, v[i].x);
      y0 = std::min(y0, v[i].y);
      x1 = std::max(x1, v[i].x);
      y1 = std::max(y1, v[i].y);
    }
  }
};

struct Box {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  bool Overlaps(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
  double OverlapArea(const Box& o) const {
    return std::max(0.0, std::min(x1, o.x1) - std::max(x0, o.x0)) *
           std::max(0.0, std::min(y1, o.y1) - std::max(y0, o.y0));
  }
};

Box BoxOf(const ConvexPiece2D& p) {
  Box b{p.v[0].x, p.v[0].y, p.v[0].x, p.v[0].y};
  for (int i = 1; i < p.count; ++i) {
    b.x0 = std::min(b.x0, double(p.v[i].x));
    b.y0 = std::min(b.y0, double(p.v[i].y));
    b.x1 = std::max(b.x1, double(p.v[i].x));
    b.y1 = std::max(b.y1, double(p.v[i].y));
  }
  return b;
}

Frag FragOf(const ConvexPiece2D& p) {
  Frag f;
  f.n = p.count;
  for (int i = 0; i < p.count; ++i) f.v[i] = {p.v[i].x, p.v[i].y};
  f.Fit();
  return f;
}

// Too thin or too small to hold anything: its area over its longest edge
// is about twice its width.
bool Negligible(const Frag& f) {
  if (f.n < 3) return true;
  double area2 = 0.0, maxEdge2 = 0.0;
  for (int i = 0; i < f.n; ++i) {
    const D& a = f.v[i];
    const D& b = f.v[(i + 1) % f.n];
    area2 += (a.x - f.v[0].x) * (b.y - f.v[0].y) - (a.y - f.v[0].y) * (b.x - f.v[0].x);
    maxEdge2 = std::max(maxEdge2, (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
  }
  return !(maxEdge2 > 0.0) || area2 < 2.0 * PieceCover2D::kSliver * std::sqrt(maxEdge2);
}

// The part of f on one side of the line through a with unit direction u:
// the left (inside a counter-clockwise piece) for side +1, the right for -1.
// False when the result would not fit.
bool Clip(const Frag& f, D a, D u, double side, Frag& out) {
  out.n = 0;
  for (int i = 0; i < f.n; ++i) {
    const D& p = f.v[i];
    const D& q = f.v[(i + 1) % f.n];
    const double dp = side * (u.x * (p.y - a.y) - u.y * (p.x - a.x));
    const double dq = side * (u.x * (q.y - a.y) - u.y * (q.x - a.x));
    if (dp >= 0.0) {
      if (out.n == kCap) return false;
      out.v[out.n++] = p;
    }
    if ((dp > 0.0 && dq < 0.0) || (dp < 0.0 && dq > 0.0)) {
      if (out.n == kCap) return false;
      const double t = dp / (dp - dq);
      out.v[out.n++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
    }
  }
  return true;
}

// f minus the convex piece q, as the pieces of f outside each of q's edges
// in turn. False when it would not fit.
bool Subtract(const Frag& f, const ConvexPiece2D& q, std::vector<Frag>& out) {
  // Most of the time f lies wholly inside q or wholly beyond one of its
  // edges: no cutting needed.
  bool within = true;
  for (int i = 0; i < q.count; ++i) {
    const D a{q.v[i].x, q.v[i].y};
    const D u{q.v[(i + 1) % q.count].x - a.x, q.v[(i + 1) % q.count].y - a.y};
    double lo = 1e300, hi = -1e300;
    for (int k = 0; k < f.n; ++k) {
      const double s = u.x * (f.v[k].y - a.y) - u.y * (f.v[k].x - a.x);
      lo = std::min(lo, s);
      hi = std::max(hi, s);
    }
    if (hi <= 0.0) {
      out.push_back(f);
      return true;
    }
    within = within && lo >= 0.0;
  }
  if (within) return true;
  Frag rest = f, cut, inside;
  for (int i = 0; i < q.count; ++i) {
    const D a{q.v[i].x, q.v[i].y};
    const D b{q.v[(i + 1) % q.count].x, q.v[(i + 1) % q.count].y};
    const double len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    if (!(len > 0.0)) continue;
    const D u{(b.x - a.x) / len, (b.y - a.y) / len};
    if (!Clip(rest, a, u, -1.0, cut) || !Clip(rest, a, u, 1.0, inside)) return false;
    if (!Negligible(cut)) {
      cut.Fit();
      out.push_back(cut);
    }
    rest = inside;
    if (Negligible(rest)) break;  // what is left of f inside q is a sliver
  }
  return true;
}

// A few points well inside the piece: if any is outside every other piece,
// the piece is not covered and the full test is not needed.
bool SomePointUncovered(const ConvexPiece2D& p, const std::vector<const ConvexPiece2D*>& others) {
  double cx = 0.0, cy = 0.0;
  for (int i = 0; i < p.count; ++i) {
    cx += p.v[i].x;
    cy += p.v[i].y;
  }
  cx /= p.count;
  cy /= p.count;
  // Inside o, o grown by a sliver (no square roots: this runs a lot).
  auto holds = [](const ConvexPiece2D& o, D q) {
    constexpr double kSlop2 = PieceCover2D::kSliver * PieceCover2D::kSliver;
    for (int i = 0; i < o.count; ++i) {
      const D a{o.v[i].x, o.v[i].y};
      const D e{o.v[(i + 1) % o.count].x - a.x, o.v[(i + 1) % o.count].y - a.y};
      const double s = e.x * (q.y - a.y) - e.y * (q.x - a.x);
      if (s < 0.0 && s * s > kSlop2 * (e.x * e.x + e.y * e.y)) return false;
    }
    return true;
  };
  auto uncovered = [&](D q) {
    for (const ConvexPiece2D* o : others)
      if (holds(*o, q)) return false;
    return true;
  };
  if (uncovered({cx, cy})) return true;
  for (int i = 0; i < p.count; ++i)
    if (uncovered({p.v[i].x + 0.05 * (cx - p.v[i].x), p.v[i].y + 0.05 * (cy - p.v[i].y)}))
      return true;
  return false;
}

// Buckets of pieces by where their boxes reach, so that each piece only
// meets its neighbours; one flat list, bucket by bucket.
class Grid {
 public:
  explicit Grid(const std::vector<Box>& boxes) {
    Box all = boxes[0];
    double extent = 0.0;
    for (const Box& b : boxes) {
      all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
             std::max(all.y1, b.y1)};
      extent += std::max(b.x1 - b.x0, b.y1 - b.y0);
    }
    x0_ = all.x0;
    y0_ = all.y0;
    cell_ = std::max(extent / static_cast<double>(boxes.size()), 1e-6);
    nx_ = std::clamp(static_cast<int>((all.x1 - all.x0) / cell_) + 1, 1, 512);
    ny_ = std::clamp(static_cast<int>((all.y1 - all.y0) / cell_) + 1, 1, 512);
    cell_ = std::max({cell_, (all.x1 - all.x0) / nx_ * 1.0001, (all.y1 - all.y0) / ny_ * 1.0001});
    start_.assign(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(ny_) + 1, 0);
    for (const Box& b : boxes) ForCells(b, [&](std::size_t c) { ++start_[c + 1]; });
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    items_.resize(static_cast<std::size_t>(start_.back()));
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      ForCells(boxes[i], [&](std::size_t c) {
        items_[static_cast<std::size_t>(fill[c]++)] = static_cast<int>(i);
      });
  }

  // Every piece in a bucket the box reaches (a piece may come more than once).
  template <class Fn>
  void ForNear(const Box& b, Fn fn) const {
    ForCells(b, [&](std::size_t c) {
      for (int k = start_[c]; k < start_[c + 1]; ++k) fn(items_[static_cast<std::size_t>(k)]);
    });
  }

 private:
  template <class Fn>
  void ForCells(const Box& b, Fn fn) const {
    const int ix0 = Index(b.x0 - x0_, nx_), ix1 = Index(b.x1 - x0_, nx_);
    const int iy0 = Index(b.y0 - y0_, ny_), iy1 = Index(b.y1 - y0_, ny_);
    for (int y = iy0; y <= iy1; ++y)
      for (int x = ix0; x <= ix1; ++x)
        fn(static_cast<std::size_t>(y) * static_cast<std::size_t>(nx_) + x);
  }
  int Index(double d, int n) const { return std::clamp(static_cast<int>(d / cell_), 0, n - 1); }

  double x0_ = 0.0, y0_ = 0.0, cell_ = 1.0;
  int nx_ = 1, ny_ = 1;
  std::vector<int> start_, items_;
};

}  // namespace

bool PieceCover2D::IsCovered(const ConvexPiece2D& piece,
                             const std::vector<const ConvexPiece2D*>& others) {
  if (piece.count < 3) return true;
  std::vector<Frag> open{FragOf(piece)}, next;
  for (const ConvexPiece2D* q : others) {
    const Box qb = BoxOf(*q);
    next.clear();
    for (const Frag& f : open) {
      if (!Box{f.x0, f.y0, f.x1, f.y1}.Overlaps(qb)) {
        next.push_back(f);
      } else if (!Subtract(f, *q, next)) {
        return false;
      }
      if (next.size() > static_cast<std::size_t>(kMaxFragments)) return false;
    }
    open.swap(next);
    if (open.empty()) return true;
  }
  return open.empty();
}

void PieceCover2D::MarkCovered(const std::vector<ConvexPiece2D>& pieces,
                               std::vector<char>& dropped) {
  const std::size_t n = pieces.size();
  dropped.assign(n, 0);
  if (n < 2) return;
  std::vector<Box> boxes(n);
  std::vector<double> areas(n);
  for (std::size_t i = 0; i < n; ++i) {
    boxes[i] = BoxOf(pieces[i]);
    areas[i] = ShapeGeometry2D::Area(pieces[i]);
  }
  const Grid grid(boxes);
  // Smallest first: the big pieces that stay cover the most.
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return areas[a] < areas[b]; });
  std::vector<int> seen(n, -1), near;
  std::vector<const ConvexPiece2D*> others;
  std::vector<std::pair<double, int>> ranked;
  for (int i : order) {
    near.clear();
    grid.ForNear(boxes[i], [&](int j) {
      if (j == i || dropped[j] || seen[j] == i || !boxes[j].Overlaps(boxes[i])) return;
      seen[j] = i;
      near.push_back(j);
    });
    if (near.empty()) continue;
    others.clear();
    for (int j : near) others.push_back(&pieces[j]);
    if (SomePointUncovered(pieces[i], others)) continue;
    // The ones sharing most of its box first: they leave the fewest fragments.
    ranked.clear();
    for (int j : near) ranked.push_back({boxes[j].OverlapArea(boxes[i]), j});
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    others.clear();
    for (const auto& r : ranked) others.push_back(&pieces[r.second]);
    if (IsCovered(pieces[i], others)) dropped[i] = 1;
  }
}

void PieceCover2D::SplitCovered(std::vector<ConvexPiece2D>& pieces,
                                std::vector<ConvexPiece2D>& covered) {
  const std::size_t n = pieces.size();
  if (n < 2) return;
  std::vector<char> dropped;
  MarkCovered(pieces, dropped);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (dropped[i]) {
      covered.push_back(pieces[i]);
    } else {
      pieces[kept++] = pieces[i];
    }
  }
  pieces.resize(kept);
}

}  // namespace platform
