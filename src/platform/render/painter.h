#pragma once
// Procedural drawing onto a Texture2D, for pictures the game makes at
// start-up: discs, rings, spokes, polygons, stars, thick lines, rounded
// boxes and gradients, each edge smoothed over one pixel. Coordinates are
// picture pixels, origin at the bottom left, y up. Shapes are laid over
// what is there (alpha blending).
#include <functional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/texture2d.h"

namespace platform {

class Painter {
 public:
  // A fill that may change over the picture (a gradient); a plain colour otherwise.
  using Paint = std::function<Color(Vector2)>;
  static Paint Solid(Color c);
  static Paint Linear(Vector2 from, Vector2 to, Color a, Color b);
  static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);

  // Paints in a buffer of its own; the picture gets the result when the
  // painter goes (or at Flush), so call Apply() after that.
  explicit Painter(Texture2D& target);
  // Starts from what another painter had painted on a picture of the same
  // size (its Painted()), not from the target's pixels: the still parts of a
  // picture drawn again and again are painted once.
  Painter(Texture2D& target, const std::vector<float>& painted);
  // The same, but painting only the block of `blockWidth` x `blockHeight`
  // pixels at (x, y) (clamped to the picture): shapes are cut at its edges
  // and only the block reaches the picture, so a small thing moving over a
  // still picture costs its own size, not the picture's. Pixels inside come
  // out as a whole-picture painter would make them; outside, the picture
  // keeps what it has. Painted() then holds the block's pixels alone.
  Painter(Texture2D& target, const std::vector<float>& painted, int x, int y, int blockWidth,
          int blockHeight);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  void Flush();
  // What is painted so far, to start other painters from.
  const std::vector<float>& Painted() const { return px_; }

  void Clear(Color c = Color::clear());
  void Disc(Vector2 centre, float radius, const Paint& paint);
  void Ring(Vector2 centre, float inner, float outer, const Paint& paint);
  // n bars from radius r0 to r1, the first at angleDeg (counter-clockwise from +x).
  void Spokes(Vector2 centre, int n, float r0, float r1, float width, float angleDeg,
              const Paint& paint);
  // Any simple polygon, corners in order (either way round).
  void Polygon(const std::vector<Vector2>& corners, const Paint& paint);
  void Star(Vector2 centre, float outer, float inner, int points, float angleDeg,
            const Paint& paint);
  // A thick line with round ends.
  void Line(Vector2 a, Vector2 b, float width, const Paint& paint);
  // Around a polyline, the same width all along.
  void Polyline(const std::vector<Vector2>& points, float width, const Paint& paint);
  void Box(Vector2 lo, Vector2 hi, float cornerRadius, const Paint& paint);
  // An arc of a ring from a0 to a1 degrees (counter-clockwise).
  void Arc(Vector2 centre, float inner, float outer, float a0Deg, float a1Deg, const Paint& paint);

  // The general case: sdf gives the signed distance in pixels to the shape's
  // edge (negative inside) for points in [lo, hi].
  void Shape(Vector2 lo, Vector2 hi, const std::function<float(Vector2)>& sdf, const Paint& paint);

  static std::vector<Vector2> RegularPolygon(Vector2 centre, float radius, int sides,
                                             float angleDeg);

 private:
  void Blend(int x, int y, const Color& c, float coverage);
  Texture2D& t_;
  // The painted block, in picture pixels (the whole picture unless a block was given).
  int x0_ = 0;
  int y0_ = 0;
  int w_;
  int h_;
  std::vector<float> px_;  // r, g, b, a per pixel of the block, rows from the bottom
};

}  // namespace platform
