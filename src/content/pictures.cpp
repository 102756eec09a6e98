/*
 * Paints the game's pictures in code when they are first asked for and hands them out as sprites.
 * A table maps a picture's name to a function that paints it on a fresh canvas; the lookup runs
 * that function once, copies the pixels into the picture's slot in a shared atlas and keeps the
 * sprite for later calls. The slots are laid out before the first picture is painted, from the
 * names in the same table. Table, name list and atlas are built on first use and last as long as
 * the program. The app icon stands apart: it is painted afresh on each call and enters none of
 * these caches.
 */
#include "content/pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/debug.h"
#include "platform/render/painter.h"

namespace game {
namespace {

using platform::Color;
using platform::Painter;
using platform::Sprite;
using platform::Texture2D;
using platform::Vector2;

constexpr float kPi = 3.14159265358979f;

Painter::Paint Solid(Color c) {
  return Painter::Solid(c);
}
// Scales the three colour channels and leaves alpha alone. Nothing is clamped here, so a factor
// above 1 can pass full brightness: a channel of 250 shaded by 1.15 becomes about 1.13.
Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
// The colour channels run from 0 to 255, but alpha is already a fraction from 0 to 1.
Color Rgb(int r, int g, int b, float a = 1.0f) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}
// Angles are in degrees, counterclockwise from the right, with y pointing up: radius 10 at 90
// degrees from (128, 128) gives (128, 138).
Vector2 Polar(Vector2 c, float r, float deg) {
  return c + Vector2(std::cos(deg * kPi / 180.0f), std::sin(deg * kPi / 180.0f)) * r;
}

// Makes a square texture that clamps at its edges. The repeating background can't use it and
// creates its own texture.
std::shared_ptr<Texture2D> Canvas(int size, const std::string& name) {
  auto t = Texture2D::Create(size, size);
  t->name = name;
  t->wrapMode = platform::TextureWrapMode::Clamp;
  return t;
}

// ---- wheels ---------------------------------------------------------------

enum class Tread { Smooth, Blocks, Teeth, Knobs, Grooves };
// Holes and Disc leave the rim's plate filled; the other kinds first paint an open middle and then
// lay spokes across it.
enum class Spokes { Bars, Pairs, Holes, Star, Curved, Disc };

// The table below fills these fields by position, so their order must stay in step with its rows.
struct WheelDesign {
  Color tyre;
  Color rim;
  Color hub;
  Tread tread;
  Spokes spokes;
  int count;       // spokes or holes
  float rimWidth;  // of the rim band, pixels
};

// The row number is the design number, counted from 0, while picture names count from 1: row 0 is
// the picture "1". Row 0 also gives the app icon its wheel colours, so a change there changes
// both.
const WheelDesign kWheels[Pictures::kWheelDesigns] = {
    {Rgb(40, 40, 44), Rgb(200, 204, 210), Rgb(90, 90, 96), Tread::Smooth, Spokes::Bars, 5, 10},
    {Rgb(35, 35, 35), Rgb(230, 60, 50), Rgb(250, 250, 250), Tread::Blocks, Spokes::Bars, 3, 14},
    {Rgb(50, 45, 40), Rgb(250, 200, 40), Rgb(60, 60, 60), Tread::Teeth, Spokes::Star, 6, 8},
    {Rgb(30, 30, 34), Rgb(60, 140, 230), Rgb(220, 230, 250), Tread::Knobs, Spokes::Holes, 5, 12},
    {Rgb(45, 45, 45), Rgb(80, 200, 100), Rgb(30, 90, 40), Tread::Grooves, Spokes::Pairs, 4, 10},
    {Rgb(25, 25, 25), Rgb(250, 250, 250), Rgb(200, 40, 40), Tread::Blocks, Spokes::Curved, 5, 9},
    {Rgb(60, 40, 30), Rgb(160, 100, 50), Rgb(240, 200, 120), Tread::Teeth, Spokes::Bars, 8, 12},
    {Rgb(30, 30, 40), Rgb(160, 80, 220), Rgb(250, 220, 60), Tread::Smooth, Spokes::Star, 5, 16},
    {Rgb(40, 40, 40), Rgb(250, 130, 30), Rgb(40, 40, 40), Tread::Knobs, Spokes::Curved, 3, 10},
    {Rgb(20, 20, 20), Rgb(120, 120, 130), Rgb(250, 250, 250), Tread::Grooves, Spokes::Holes, 8, 10},
    {Rgb(50, 50, 55), Rgb(40, 200, 200), Rgb(20, 80, 90), Tread::Blocks, Spokes::Pairs, 6, 12},
    {Rgb(35, 30, 30), Rgb(240, 100, 160), Rgb(255, 240, 250), Tread::Teeth, Spokes::Disc, 0, 20},
    {Rgb(30, 35, 30), Rgb(180, 220, 60), Rgb(60, 80, 20), Tread::Knobs, Spokes::Bars, 10, 8},
    {Rgb(45, 40, 50), Rgb(30, 60, 140), Rgb(250, 200, 40), Tread::Smooth, Spokes::Curved, 7, 11},
    {Rgb(25, 25, 30), Rgb(220, 180, 120), Rgb(120, 70, 30), Tread::Grooves, Spokes::Star, 4, 14},
    {Rgb(60, 60, 60), Rgb(240, 240, 60), Rgb(230, 40, 40), Tread::Blocks, Spokes::Holes, 3, 18},
};

// Paints from back to front: tyre, rim, middle, spokes, hub. Later layers hide the rough ends of
// earlier ones, so the order matters. The design number is not checked here; callers keep it
// within the table.
std::shared_ptr<Texture2D> DrawWheel(int design, const std::string& name) {
  const WheelDesign& d = kWheels[design];
  const int size = 256;
  auto tex = Canvas(size, name);
  Painter p(*tex);
  const Vector2 c(128, 128);
  // A radius of 124 about the centre at 128 leaves 4 pixels free on every side.
  const float R = 124, tyreInner = 84;

  // Tyre and tread.
  switch (d.tread) {
    case Tread::Teeth:
      // A star of 28 points between radius 114 and 124 gives the toothed edge in one shape.
      p.Star(c, R, R - 10, 28, 0, Solid(d.tyre));
      break;
    case Tread::Blocks:
      p.Disc(c, R - 8, Solid(d.tyre));
      // The tyre disc ends at radius 116 and the blocks run out to 121, so they stand at least 5
      // pixels proud. At 15 degree steps their centres are about 32 pixels apart there, which
      // leaves gaps of about 20 between blocks 12 wide.
      for (int i = 0; i < 24; ++i) {
        const float a = 15.0f * i;
        p.Line(Polar(c, R - 14, a), Polar(c, R - 3, a), 12, Solid(d.tyre));
      }
      break;
    case Tread::Knobs:
      p.Disc(c, R - 8, Solid(d.tyre));
      // Each knob is centred at radius 115 and reaches 123, so about half of it shows beyond the
      // disc that ends at 116.
      for (int i = 0; i < 18; ++i) p.Disc(Polar(c, R - 9, 20.0f * i), 8, Solid(d.tyre));
      break;
    // Smooth and Grooves both start as a full disc; the grooves are added after the switch.
    default:
      p.Disc(c, R, Solid(d.tyre));
      break;
  }
  // The two darker rings lie at radius 108 to 111 and 96 to 99. Both stay outside 84, where the
  // rim begins, or the rim would cover them.
  if (d.tread == Tread::Grooves) {
    p.Ring(c, R - 16, R - 13, Solid(Shade(d.tyre, 0.5f)));
    p.Ring(c, R - 28, R - 25, Solid(Shade(d.tyre, 0.5f)));
  }
  // A little light on the upper left of the rubber.
  p.Arc(c, R - 22, R - 17, 100, 170, Solid(Color(1, 1, 1, 0.18f)));

  // Rim band, then the open middle the spokes cross.
  p.Disc(c, tyreInner,
         Painter::Radial(c + Vector2(-20, 20), 110, Shade(d.rim, 1.15f), Shade(d.rim, 0.75f)));
  // The open middle is what the rim band leaves: a band of 10 gives a radius of 74, the widest
  // band of 20 gives 64.
  const float inner = tyreInner - d.rimWidth;
  // Lighter than the tyre, so the open middle doesn't merge with the rubber.
  const Color well = Shade(d.tyre, 1.4f);
  switch (d.spokes) {
    case Spokes::Bars:
      p.Disc(c, inner, Solid(well));
      // Spokes start at radius 14, under the hub of 20, and run 2 pixels into the rim band, so
      // neither end shows a gap. More than 6 spokes are drawn 7 wide instead of 11 to keep the
      // openings visible.
      p.Spokes(c, d.count, 14, inner + 2, d.count > 6 ? 7.0f : 11.0f, 90, Solid(d.rim));
      break;
    case Spokes::Pairs:
      p.Disc(c, inner, Solid(well));
      for (int i = 0; i < d.count; ++i) {
        const float a = 90.0f + 360.0f * i / d.count;
        p.Line(Polar(c, 16, a - 8), Polar(c, inner + 2, a - 4), 5, Solid(d.rim));
        p.Line(Polar(c, 16, a + 8), Polar(c, inner + 2, a + 4), 5, Solid(d.rim));
      }
      break;
    case Spokes::Holes:
      // No middle is painted first, because the holes are punched into the rim's own plate. With 8
      // holes and a middle of 74, neighbouring centres are about 32.8 apart and the holes 32.6
      // across, so they just stay separate; the larger factor of 0.3 would make them overlap.
      for (int i = 0; i < d.count; ++i)
        p.Disc(Polar(c, inner * 0.58f, 90.0f + 360.0f * i / d.count),
               inner * (d.count > 5 ? 0.22f : 0.3f), Solid(well));
      break;
    case Spokes::Star:
      p.Disc(c, inner, Solid(well));
      // The tips reach 1 pixel into the rim band so that the star joins it.
      p.Star(c, inner + 1, inner * 0.32f, d.count, 90, Solid(d.rim));
      break;
    case Spokes::Curved:
      p.Disc(c, inner, Solid(well));
      for (int i = 0; i < d.count; ++i) {
        std::vector<Vector2> curve;
        // The radius grows evenly from 14 to 2 past the middle's edge, while the angle grows with
        // the square of t: 10 degrees halfway and 40 at the end. The spoke therefore leaves the
        // hub nearly straight and bends more toward the rim.
        const float a0 = 360.0f * i / d.count;
        for (int k = 0; k <= 8; ++k) {
          const float t = k / 8.0f;
          curve.push_back(Polar(c, 14 + (inner - 12) * t, a0 + 40.0f * t * t));
        }
        p.Polyline(curve, 7, Solid(d.rim));
      }
      break;
    case Spokes::Disc:
      // The plate stays whole and gets one darker ring. The spoke count is not read for this kind,
      // so its row can hold 0.
      p.Ring(c, inner * 0.55f, inner * 0.62f, Solid(Shade(d.rim, 0.7f)));
      break;
  }
  // Hub and bolts.
  p.Disc(c, 20, Solid(d.hub));
  p.Ring(c, 17, 20, Solid(Shade(d.hub, 0.7f)));
  for (int i = 0; i < 5; ++i)
    p.Disc(Polar(c, 11, 90.0f + 72.0f * i), 2.5f, Solid(Shade(d.hub, 0.5f)));
  return tex;
}

// ---- things in the levels -------------------------------------------------

std::shared_ptr<Texture2D> DrawCoin(const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  const Vector2 c(64, 64);
  p.Disc(c, 62, Solid(Rgb(190, 120, 10)));
  p.Disc(c, 56, Painter::Radial(c + Vector2(-16, 16), 80, Rgb(255, 236, 120), Rgb(230, 160, 20)));
  p.Ring(c, 44, 48, Solid(Rgb(200, 130, 15)));
  // The dark star goes first and is slightly larger; the light one is moved up and left over it,
  // so the dark edge shows mostly at the lower right, as if the star were raised and lit from the
  // upper left.
  p.Star(c, 32, 14, 5, 90, Solid(Rgb(210, 140, 20)));
  p.Star(c + Vector2(-1.5f, 1.5f), 30, 13, 5, 90, Solid(Rgb(255, 225, 90)));
  return tex;
}

std::shared_ptr<Texture2D> DrawBomb(const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  const Vector2 c(60, 54);
  // Neck and fuse come before the body, which then covers part of the neck and makes it look set
  // into the ball. The fuse ends at (108, 116), beneath the spark centred at (110, 118).
  p.Box({68, 84}, {92, 100}, 3, Solid(Rgb(70, 70, 78)));
  p.Polyline({{84, 100}, {92, 110}, {102, 108}, {108, 116}}, 4, Solid(Rgb(150, 110, 60)));
  p.Disc(c, 48, Painter::Radial(c + Vector2(-16, 18), 70, Rgb(90, 90, 100), Rgb(15, 15, 20)));
  p.Disc(c + Vector2(-18, 20), 9, Solid(Color(1, 1, 1, 0.35f)));
  p.Star({110, 118}, 10, 4, 8, 0, Solid(Rgb(255, 200, 40)));
  // Eight points are 45 degrees apart, so turning the small star by 22 puts its points between
  // those of the large one.
  p.Star({110, 118}, 5, 2, 8, 22, Solid(Rgb(255, 250, 200)));
  return tex;
}

std::shared_ptr<Texture2D> DrawSaw(const std::string& name) {
  auto tex = Canvas(256, name);
  Painter p(*tex);
  const Vector2 c(128, 128);
  // Hooked teeth: each tooth rises slowly and drops straight back.
  std::vector<Vector2> edge;
  // A tooth takes 15 degrees. Its foot is at the start, its tip 12 degrees on, and the next foot 3
  // degrees after that, which makes the long rise and the steep drop. Foot and tip must be added
  // in this order for the outline to run once round the blade.
  const int teeth = 24;
  for (int i = 0; i < teeth; ++i) {
    const float a = 360.0f * i / teeth;
    edge.push_back(Polar(c, 104, a));
    edge.push_back(Polar(c, 126, a + 360.0f / teeth * 0.8f));
  }
  p.Polygon(edge, Painter::Radial(c, 126, Rgb(215, 220, 228), Rgb(150, 155, 165)));
  p.Ring(c, 70, 74, Solid(Rgb(130, 135, 145)));
  for (int i = 0; i < 6; ++i) p.Disc(Polar(c, 46, 60.0f * i), 9, Solid(Rgb(120, 125, 135)));
  p.Disc(c, 22, Solid(Rgb(90, 95, 105)));
  p.Disc(c, 9, Solid(Rgb(40, 40, 45)));
  return tex;
}

// Paints one step of the blast. The frame number starts at 0 and must stay below kExplosionFrames,
// the divisor that sets how far the blast has come.
std::shared_ptr<Texture2D> DrawExplosion(int frame, const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  const Vector2 c(64, 64);
  const float t = (frame + 1.0f) / Pictures::kExplosionFrames;  // grows and fades
  // Counting from frame + 1 gives the first frame some size and brings the last to exactly 1,
  // where the opacity is down to 0.4 and the outer star's radius is 62 of the 64 available.
  const float fade = 1.0f - 0.6f * t * t;
  // The two stars have different point counts and turn by 10 and 25 degrees a frame, so their
  // points shift against each other from frame to frame.
  p.Star(c, 20 + 42 * t, 10 + 26 * t, 11, 10.0f * frame, Solid(Rgb(230, 70, 20, fade)));
  p.Star(c, 14 + 32 * t, 8 + 18 * t, 9, 25.0f * frame + 7, Solid(Rgb(255, 160, 30, fade)));
  // The bright core swells and then shrinks: its radius is largest at t = 0.6, about 14.5, and
  // falls to 11.6 at the end.
  p.Disc(c, 8 + 18 * t * (1.2f - t), Solid(Rgb(255, 245, 170, fade)));
  // Smoke starts with the third frame. At the end the puffs sit at radius 52 and are 6 in radius,
  // so they reach 58 and stay inside the picture.
  if (frame >= 2)
    for (int i = 0; i < 6; ++i)
      p.Disc(Polar(c, 36 + 16 * t, 60.0f * i + 20), 6 * t, Solid(Rgb(90, 80, 80, 0.6f * fade)));
  return tex;
}

std::shared_ptr<Texture2D> DrawStar(bool full, const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  // A star with one point up reaches further above its centre than below: 62 against about 50.
  // Placing the centre at 60 puts the shape from about 10 to 122, closer to the middle of the
  // picture than 64 would.
  const Vector2 c(64, 60);
  // Both versions share the same outer outline, so changing one for the other doesn't move or
  // resize the star.
  if (full) {
    p.Star(c, 62, 27, 5, 90, Solid(Rgb(220, 130, 10)));
    p.Star(c, 53, 23, 5, 90,
           Painter::Linear({64, 110}, {64, 10}, Rgb(255, 240, 110), Rgb(250, 180, 20)));
    p.Star(c + Vector2(-6, 8), 16, 7, 5, 90, Solid(Color(1, 1, 1, 0.35f)));
  } else {
    p.Star(c, 62, 27, 5, 90, Solid(Rgb(120, 120, 130)));
    p.Star(c, 52, 22, 5, 90, Solid(Rgb(60, 60, 70, 0.8f)));
  }
  return tex;
}

std::shared_ptr<Texture2D> DrawFlag(const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  p.Box({18, 4}, {26, 124}, 3, Solid(Rgb(90, 70, 50)));
  // The cloth is 90 by 54, so a square is 15 by 13.5. Colours alternate on the sum of column and
  // row, with white at the lower left.
  const int cols = 6, rows = 4;
  const float x0 = 26, y0 = 68, w = 90, h = 54;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i)
      p.Box({x0 + w * i / cols, y0 + h * j / rows},
            {x0 + w * (i + 1) / cols, y0 + h * (j + 1) / rows}, 0,
            Solid((i + j) % 2 ? Rgb(20, 20, 20) : Rgb(250, 250, 250)));
  p.Disc({22, 124}, 6, Solid(Rgb(250, 200, 40)));
  return tex;
}

std::shared_ptr<Texture2D> DrawArrow(const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  const std::vector<Vector2> arrow = {{10, 48},  {70, 48}, {70, 22}, {118, 64},
                                      {70, 106}, {70, 80}, {10, 80}};
  p.Polygon(arrow, Solid(Rgb(30, 110, 40)));
  std::vector<Vector2> inner;
  // Shrinks the outline toward the picture's centre, not by an even inset. The tip moves from x
  // 118 to about 110, while the shaft's edge at y 48 moves only to about 50, so the dark border is
  // wider at the ends.
  for (Vector2 v : arrow) inner.push_back(Vector2(64, 64) + (v - Vector2(64, 64)) * 0.86f);
  p.Polygon(inner, Painter::Linear({64, 100}, {64, 28}, Rgb(120, 230, 110), Rgb(50, 170, 60)));
  return tex;
}

std::shared_ptr<Texture2D> DrawBackground(const std::string& name) {
  // Seamless: every shape is drawn again one picture over in each direction.
  const int size = 256;
  auto tex = Texture2D::Create(size, size);
  tex->name = name;
  tex->wrapMode = platform::TextureWrapMode::Repeat;
  Painter p(*tex);
  p.Clear(Rgb(236, 228, 214));
  struct Dot {
    float x, y, r;
    Color c;
  };
  const Dot dots[] = {{30, 40, 22, Rgb(226, 216, 200)},   {140, 70, 34, Rgb(229, 220, 205)},
                      {220, 180, 26, Rgb(224, 214, 198)}, {80, 190, 40, Rgb(230, 222, 207)},
                      {200, 20, 14, Rgb(222, 212, 196)},  {120, 140, 10, Rgb(218, 208, 192)},
                      {250, 110, 18, Rgb(226, 217, 202)}, {10, 130, 12, Rgb(221, 211, 195)}};
  // The dot at (250, 110) with radius 18 runs 12 pixels past the right edge; its copy one picture
  // to the left is centred at x -6 and paints those 12 columns at the left edge. Copies that fall
  // wholly outside add nothing.
  for (const Dot& d : dots)
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox) p.Disc({d.x + ox * size, d.y + oy * size}, d.r, Solid(d.c));
  // 256 is a multiple of 32, so the spacing carries on across the seam. The lines start and stop 2
  // pixels outside the picture to keep their ends out of sight.
  for (int i = 0; i < size; i += 32) {
    p.Line({static_cast<float>(i), -2}, {static_cast<float>(i), size + 2.0f}, 1,
           Solid(Color(1, 1, 1, 0.25f)));
    p.Line({-2, static_cast<float>(i)}, {size + 2.0f, static_cast<float>(i)}, 1,
           Solid(Color(1, 1, 1, 0.25f)));
  }
  return tex;
}

// ---- things on the endless pieces ---------------------------------------

// A score gate's badge: a green ring with a white star, friendly at a glance.
std::shared_ptr<Texture2D> DrawGate(const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  const Vector2 c(64, 64);
  p.Disc(c, 60, Solid(Rgb(30, 120, 50)));
  p.Disc(c, 53, Painter::Radial(c + Vector2(-14, 16), 76, Rgb(120, 230, 120), Rgb(40, 160, 70)));
  p.Star(c, 38, 16, 5, 90, Solid(Rgb(25, 110, 45)));
  p.Star(c + Vector2(-1.5f, 1.5f), 35, 15, 5, 90, Solid(Rgb(255, 255, 250)));
  return tex;
}

// A row of spikes that ends the run: bright red points on a dark red
// foot, pointing up (turned over where they hang from a ceiling).
std::shared_ptr<Texture2D> DrawSpikes(const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  p.Box({2, 2}, {126, 30}, 4, Solid(Rgb(90, 20, 25)));
  const int spikes = 4;
  for (int i = 0; i < spikes; ++i) {
    // The four spikes share the width from 4 to 124, 30 each: the first has its foot from 4 to 34
    // and its point at 19. They start at y 26, below the top of the foot at 30, so no gap opens
    // between them.
    const float x0 = 4 + 120.0f * i / spikes, x1 = 4 + 120.0f * (i + 1) / spikes;
    const float mid = (x0 + x1) * 0.5f;
    p.Polygon({{x0, 26}, {x1, 26}, {mid, 124}}, Solid(Rgb(150, 15, 20)));
    p.Polygon({{x0 + 4, 28}, {x1 - 4, 28}, {mid, 116}},
              Painter::Linear({mid, 28}, {mid, 116}, Rgb(200, 25, 30), Rgb(255, 90, 80)));
    p.Line({mid - 2, 40}, {mid, 110}, 2, Solid(Color(1, 1, 1, 0.55f)));
  }
  return tex;
}

// ---- icons ------------------------------------------------------------------

// The panning pad: a see-through dish with an arrow at each side, so it
// reads as something to push and lets the level show through; and its knob.
std::shared_ptr<Texture2D> DrawPad(const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  const Vector2 c(64, 64);
  p.Disc(c, 62, Solid(Rgb(40, 40, 60, 0.25f)));
  p.Ring(c, 58, 62, Solid(Rgb(40, 40, 60, 0.55f)));
  for (int i = 0; i < 4; ++i) {
    // The arrows point right, up, left and down. Their tips at radius 54 stop short of the ring,
    // which begins at 58.
    const float a = 90.0f * static_cast<float>(i);
    p.Polygon({Polar(c, 54, a), Polar(c, 42, a + 12), Polar(c, 42, a - 12)},
              Solid(Rgb(255, 255, 255, 0.8f)));
  }
  return tex;
}

std::shared_ptr<Texture2D> DrawKnob(const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  const Vector2 c(64, 64);
  p.Disc(c, 62, Solid(Rgb(40, 40, 60, 0.85f)));
  p.Disc(c, 54, Painter::Radial(c + Vector2(-14, 14), 70, Rgb(150, 150, 175), Rgb(80, 80, 105)));
  return tex;
}

// A round badge of the given colour with a white sign drawn by sign.
std::shared_ptr<Texture2D> Icon(const std::string& name, Color badge,
                                const std::function<void(Painter&, Painter::Paint)>& sign) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  const Vector2 c(64, 64);
  // A darker disc 3 pixels lower shows as a thin edge under the badge. Its lowest point is y 1, so
  // it still fits.
  p.Disc(c + Vector2(0, -3), 60, Solid(Shade(badge, 0.6f)));
  p.Disc(c, 60, Painter::Linear({64, 124}, {64, 4}, Shade(badge, 1.15f), badge));
  // The sign is painted last and isn't clipped to the disc, so its coordinates, on a 128 by 128
  // picture with y up, must keep it inside the badge by themselves.
  sign(p, Solid(Color::white()));
  return tex;
}

// The mark of a button whose reward comes after a video: a red disc in a
// white ring with a white play sign; small on a badge's lower right.
void VideoMark(Painter& p, Vector2 c = {103, 25}, float k = 1.0f) {
  // At the default place and size the mark covers x 81 to 125 and y 3 to 47. Signs that carry it
  // need to keep their important parts out of that corner, since it is painted over them.
  p.Disc(c, 22 * k, Solid(Color::white()));
  p.Disc(c, 18 * k, Solid(Rgb(225, 35, 45)));
  p.Polygon({c + Vector2(-6, -9) * k, c + Vector2(10, 0) * k, c + Vector2(-6, 9) * k},
            Solid(Color::white()));
}

// The mark alone, for a text button a video pays for.
std::shared_ptr<Texture2D> DrawVideoMark(const std::string& name) {
  auto tex = Canvas(128, name);
  Painter p(*tex);
  // A scale of 2.7 makes the white ring about 59 in radius, which nearly fills the 64 from centre
  // to edge.
  VideoMark(p, {64, 64}, 2.7f);
  return tex;
}

// The handle starts at (76, 50), about 29.7 from the lens centre and so within the ring's outer
// radius of 30, which joins the two. The level bar alone reads as minus; the upright one makes it
// plus.
void Magnifier(Painter& p, const Painter::Paint& w, bool plus) {
  p.Ring({56, 72}, 22, 30, w);
  p.Line({76, 50}, {98, 28}, 12, w);
  p.Line({44, 72}, {68, 72}, 7, w);
  if (plus) p.Line({56, 60}, {56, 84}, 7, w);
}

// The cone ends at x 64, leaving the right half free for the sound waves or the cross.
void Speaker(Painter& p, const Painter::Paint& w) {
  p.Polygon({{28, 52}, {44, 52}, {64, 34}, {64, 94}, {44, 76}, {28, 76}}, w);
}

using Maker = std::function<std::shared_ptr<Texture2D>(const std::string&)>;

// The one list of pictures: the name list and the atlas slots both follow from it. A key set twice
// keeps only the later maker. The map is sorted, so its order doesn't depend on the order of the
// lines here.
const std::map<std::string, Maker>& Makers() {
  static const std::map<std::string, Maker> makers = [] {
    std::map<std::string, Maker> m;
    // Names made only of digits are reserved for wheels, because slot size and sprite scale are
    // chosen by that test. The number is captured by value, since the maker runs long after the
    // loop has ended.
    for (int d = 0; d < Pictures::kWheelDesigns; ++d)
      m[std::to_string(d + 1)] = [d](const std::string& n) { return DrawWheel(d, n); };
    m["coin"] = DrawCoin;
    m["bomb"] = DrawBomb;
    m["saw"] = DrawSaw;
    for (int f = 0; f < Pictures::kExplosionFrames; ++f)
      m["explosion_" + std::to_string(f)] = [f](const std::string& n) {
        return DrawExplosion(f, n);
      };
    m["star_full"] = [](const std::string& n) { return DrawStar(true, n); };
    m["star_empty"] = [](const std::string& n) { return DrawStar(false, n); };
    m["finish_flag"] = DrawFlag;
    m["arrow"] = DrawArrow;
    m["background"] = DrawBackground;
    m["gate"] = DrawGate;
    m["spikes"] = DrawSpikes;
    m["video_mark"] = DrawVideoMark;
    m["joystick_pad"] = DrawPad;
    m["joystick_knob"] = DrawKnob;

    // Adds the "icon_" prefix, so "gas" is asked for as "icon_gas". The map is captured by
    // reference only while the table is filled; the stored maker holds its own copies of colour
    // and sign.
    auto icon = [&m](const std::string& key, Color badge,
                     std::function<void(Painter&, Painter::Paint)> sign) {
      m["icon_" + key] = [badge, sign](const std::string& n) { return Icon(n, badge, sign); };
    };
    // The same badge with the video mark over its corner.
    auto videoIcon = [&m](const std::string& key, Color badge,
                          std::function<void(Painter&, Painter::Paint)> sign) {
      m["icon_" + key] = [badge, sign](const std::string& n) {
        // The wrapper paints the sign first and the mark second, so the mark stays whole where the
        // two meet.
        return Icon(n, badge, [sign](Painter& p, Painter::Paint w) {
          sign(p, w);
          VideoMark(p);
        });
      };
    };
    const Color green = Rgb(60, 170, 70), red = Rgb(210, 60, 50), blue = Rgb(50, 120, 210),
                orange = Rgb(240, 140, 30), purple = Rgb(140, 80, 200), grey = Rgb(110, 115, 125),
                teal = Rgb(30, 160, 160), pink = Rgb(220, 90, 150);
    // Details in the badge's own colour look cut out of the white sign. Several signs repeat that
    // colour as plain numbers, so changing a badge's colour means changing those numbers too.
    icon("gas", green, [](Painter& p, auto w) {
      p.Box({44, 26}, {84, 102}, 10, w);
      for (int i = 0; i < 4; ++i)
        p.Box({52, 40.0f + 14 * i}, {76, 46.0f + 14 * i}, 2, Solid(Rgb(60, 170, 70)));
    });
    icon("brake", red, [](Painter& p, auto w) {
      p.Box({30, 40}, {98, 88}, 10, w);
      for (int i = 0; i < 3; ++i)
        p.Box({40, 50.0f + 12 * i}, {88, 55.0f + 12 * i}, 2, Solid(Rgb(210, 60, 50)));
    });
    icon("launch", orange, [](Painter& p, auto w) {
      p.Polygon({{46, 30}, {100, 64}, {46, 98}}, w);
    });
    icon("undo", blue, [](Painter& p, auto w) {
      // The arc runs counterclockwise from the bottom to 150 degrees, ending near (45, 72), just
      // under the arrowhead's base at y 74.
      p.Arc({68, 58}, 22, 32, -90, 150, w);
      p.Polygon({{22, 74}, {56, 74}, {40, 100}}, w);
    });
    icon("erase", pink, [](Painter& p, auto w) {
      p.Polygon({{30, 60}, {66, 96}, {100, 62}, {64, 26}}, w);
      p.Polygon({{38, 60}, {54, 76}, {72, 58}, {56, 42}}, Solid(Rgb(220, 90, 150)));
      p.Line({24, 24}, {104, 24}, 5, w);
    });
    // The white paint goes unused here, as the four dots bring their own colours.
    icon("colors", grey, [](Painter& p, auto) {
      p.Disc({46, 80}, 15, Solid(Rgb(240, 70, 60)));
      p.Disc({82, 80}, 15, Solid(Rgb(250, 210, 40)));
      p.Disc({46, 46}, 15, Solid(Rgb(60, 190, 80)));
      p.Disc({82, 46}, 15, Solid(Rgb(60, 130, 240)));
    });
    icon("line_width", teal, [](Painter& p, auto w) {
      p.Line({32, 90}, {96, 90}, 4, w);
      p.Line({32, 66}, {96, 66}, 10, w);
      p.Line({32, 38}, {96, 38}, 18, w);
    });
    icon("zoom_in", blue, [](Painter& p, auto w) { Magnifier(p, w, true); });
    icon("zoom_out", blue, [](Painter& p, auto w) { Magnifier(p, w, false); });
    icon("look", purple, [](Painter& p, auto w) {
      // The upper lid runs left to right with both corners, the lower one back from 15 to 1
      // without them. That gives 32 points round the eye with no corner doubled; the middle pair
      // is (64, 90) and (64, 38).
      std::vector<Vector2> eye;
      for (int i = 0; i <= 16; ++i)
        eye.push_back({24 + 80 * i / 16.0f, 64 + 26 * std::sin(kPi * i / 16.0f)});
      for (int i = 15; i > 0; --i)
        eye.push_back({24 + 80 * i / 16.0f, 64 - 26 * std::sin(kPi * i / 16.0f)});
      p.Polygon(eye, w);
      p.Disc({64, 64}, 15, Solid(Rgb(140, 80, 200)));
      p.Disc({64, 64}, 6, w);
    });
    icon("pause", grey, [](Painter& p, auto w) {
      p.Box({40, 32}, {56, 96}, 4, w);
      p.Box({72, 32}, {88, 96}, 4, w);
    });
    // Home, the mode selection: a house with its door.
    icon("home", orange, [orange](Painter& p, auto w) {
      p.Polygon({{22, 62}, {64, 100}, {106, 62}, {94, 62}, {94, 26}, {34, 26}, {34, 62}}, w);
      p.Box({56, 26}, {72, 52}, 2, Solid(orange));
    });
    // The garage of kept cars: a car under a roof.
    icon("garage", teal, [teal](Painter& p, auto w) {
      p.Polyline({{20, 70}, {64, 104}, {108, 70}}, 8, w);
      p.Polygon({{26, 38}, {102, 38}, {102, 54}, {84, 58}, {74, 74}, {46, 74}, {38, 58}, {26, 56}},
                w);
      p.Polygon({{50, 68}, {62, 68}, {62, 58}, {44, 58}}, Solid(teal));
      p.Polygon({{68, 68}, {72, 68}, {79, 58}, {68, 58}}, Solid(teal));
      // A teal disc of 12 under a white one of 9 leaves a 3 pixel ring that separates each wheel
      // from the white body.
      for (float x : {44.0f, 84.0f}) {
        p.Disc({x, 36}, 12, Solid(teal));
        p.Disc({x, 36}, 9, w);
      }
    });
    icon("save", blue, [](Painter& p, auto w) {
      p.Polygon({{28, 28}, {100, 28}, {100, 86}, {86, 100}, {28, 100}}, w);
      p.Box({42, 70}, {82, 98}, 2, Solid(Rgb(50, 120, 210)));
      p.Box({40, 34}, {88, 58}, 3, Solid(Rgb(50, 120, 210)));
    });
    // The garage's windows: keep a car, close a window, take a car off the list.
    icon("confirm", green, [](Painter& p, auto w) {
      p.Polyline({{32, 64}, {54, 40}, {98, 88}}, 14, w);
    });
    icon("close", grey, [](Painter& p, auto w) {
      p.Line({40, 40}, {88, 88}, 13, w);
      p.Line({40, 88}, {88, 40}, 13, w);
    });
    icon("delete", red, [](Painter& p, auto w) {
      p.Box({36, 84}, {92, 94}, 3, w);
      p.Box({54, 92}, {74, 102}, 3, w);
      p.Polygon({{40, 80}, {88, 80}, {82, 26}, {46, 26}}, w);
      // The grooves lean inward to follow the bin's sides: the outer ones go from x 54 and 74 at
      // the top to 55 and 73 at the bottom.
      for (int i = 0; i < 3; ++i)
        p.Line({54.0f + 10 * i, 72}, {55.0f + 9 * i, 34}, 4, Solid(Rgb(210, 60, 50)));
    });
    icon("shop", orange, [](Painter& p, auto w) {
      p.Box({30, 26}, {98, 82}, 8, w);
      p.Arc({64, 82}, 12, 19, 0, 180, w);
    });
    icon("restart", green, [](Painter& p, auto w) {
      // The arc leaves a quarter turn open. It starts at 60 degrees, near (78, 89), which is also
      // the middle of the arrowhead, so the head covers the arc's end.
      p.Arc({64, 64}, 24, 34, 60, 330, w);
      p.Polygon({{70, 110}, {100, 84}, {66, 74}}, w);
    });
    icon("menu", grey, [](Painter& p, auto w) {
      for (int i = 0; i < 3; ++i) p.Line({36, 40.0f + 24 * i}, {92, 40.0f + 24 * i}, 10, w);
    });
    // A little ghost: a dome, a hem of three points, two eyes in the badge's colour.
    icon("ghost", teal, [teal](Painter& p, auto w) {
      // The dome runs from its right end over the top to its left end, and the hem then goes from
      // left to right. Keeping this order makes the outline close up the right side without
      // crossing itself.
      std::vector<Vector2> body;
      for (int i = 0; i <= 16; ++i)
        body.push_back({64 + 28 * std::cos(kPi * i / 16.0f), 68 + 28 * std::sin(kPi * i / 16.0f)});
      for (const Vector2 hem : {Vector2{36, 28}, Vector2{45, 38}, Vector2{54, 28}, Vector2{64, 38},
                                Vector2{74, 28}, Vector2{83, 38}, Vector2{92, 28}})
        body.push_back(hem);
      p.Polygon(body, w);
      p.Disc({54, 68}, 6, Solid(teal));
      p.Disc({74, 68}, 6, Solid(teal));
    });
    icon("sound_on", purple, [](Painter& p, auto w) {
      Speaker(p, w);
      p.Arc({64, 64}, 14, 20, -50, 50, w);
      p.Arc({64, 64}, 28, 34, -50, 50, w);
    });
    icon("sound_off", purple, [](Painter& p, auto w) {
      Speaker(p, w);
      p.Line({76, 48}, {102, 80}, 8, w);
      p.Line({76, 80}, {102, 48}, 8, w);
    });
    // The background window: a framed picture of a hill under a sun.
    icon("backdrop", teal, [](Painter& p, auto w) {
      p.Box({24, 30}, {104, 98}, 6, w);
      p.Polygon({{32, 38}, {58, 74}, {74, 56}, {96, 38}}, Solid(Rgb(30, 160, 160)));
      p.Disc({82, 80}, 9, Solid(Rgb(30, 160, 160)));
    });
    icon("lock", red, [](Painter& p, auto w) {
      // The shackle's ends at y 70 lie below the body's top at 74, so the body painted next covers
      // them.
      p.Arc({64, 70}, 16, 25, 0, 180, w);
      p.Box({34, 26}, {94, 74}, 8, w);
      p.Disc({64, 54}, 7, Solid(Rgb(210, 60, 50)));
      p.Box({61, 36}, {67, 52}, 2, Solid(Rgb(210, 60, 50)));
    });
    // The level picker: a grid of three by three level tiles.
    icon("levels", green, [](Painter& p, auto w) {
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          // Tiles of 18 at steps of 25 leave gaps of 7. The grid spans 30 to 98 both ways, which
          // centres it on 64.
          const float x = 30.0f + 25.0f * col, y = 30.0f + 25.0f * row;
          p.Box({x, y}, {x + 18, y + 18}, 3, w);
        }
    });
    // The play scenes' own buttons: the missions list, the daily reward, and
    // the three that a video pays for (the level's hint, skipping the level,
    // and three stars on the finish panel).
    const Color brown = Rgb(175, 115, 60), crimson = Rgb(225, 65, 90), amber = Rgb(240, 175, 20),
                lime = Rgb(110, 175, 40), violet = Rgb(110, 80, 210);
    icon("missions", brown, [brown](Painter& p, auto w) {
      p.Box({34, 20}, {94, 102}, 8, w);
      p.Box({50, 96}, {78, 110}, 4, w);
      p.Box({56, 100}, {72, 106}, 2, Solid(brown));
      for (int i = 0; i < 3; ++i) {
        // The three rows lie at y 80, 58 and 36, each with a tick on the left and a line on the
        // right.
        const float y = 80.0f - 22.0f * i;
        p.Polyline({{42, y}, {48, y - 6}, {58, y + 7}}, 5, Solid(brown));
        p.Line({64, y}, {86, y}, 6, Solid(brown));
      }
    });
    icon("rewards", crimson, [crimson](Painter& p, auto w) {
      p.Box({32, 22}, {96, 70}, 4, w);
      p.Box({26, 70}, {102, 88}, 4, w);
      // The ribbon is cut through box and lid after both are painted; the bow comes last and
      // covers the ribbon's upper end.
      p.Box({58, 22}, {70, 88}, 0, Solid(crimson));
      p.Line({30, 70}, {98, 70}, 3, Solid(crimson));
      p.Polygon({{64, 88}, {38, 108}, {42, 88}}, w);
      p.Polygon({{64, 88}, {90, 108}, {86, 88}}, w);
      p.Disc({64, 90}, 7, w);
    });
    videoIcon("hint", amber, [amber](Painter& p, auto w) {
      p.Disc({60, 76}, 28, w);
      p.Polygon({{44, 60}, {76, 60}, {70, 42}, {50, 42}}, w);
      p.Box({47, 30}, {73, 38}, 3, w);
      p.Box({52, 20}, {68, 27}, 3, w);
      p.Polyline({{52, 66}, {56, 78}, {60, 68}, {64, 78}, {68, 66}}, 3, Solid(amber));
    });
    // The sign sits left of and above the centre: its lower edge at y 46 nearly clears the video
    // mark, whose top is at 47.
    videoIcon("skip", lime, [](Painter& p, auto w) {
      p.Polygon({{24, 46}, {52, 74}, {24, 102}}, w);
      p.Polygon({{52, 46}, {80, 74}, {52, 102}}, w);
      p.Box({80, 46}, {90, 102}, 2, w);
    });
    // The right star's lowest points are at about y 49, just above the video mark's top at 47.
    videoIcon("three_stars", violet, [](Painter& p, auto w) {
      p.Star({64, 84}, 24, 10, 5, 90, w);
      p.Star({36, 62}, 18, 7.5f, 5, 90, w);
      p.Star({90, 64}, 18, 7.5f, 5, 90, w);
    });
    return m;
  }();
  return makers;
}

// Every picture but the background (which repeats on its own) shares one
// atlas, so a renderer can draw many of them without changing texture. Slots
// are fixed up front; each picture is drawn into its slot when first asked for.
constexpr int kAtlasWidth = 2048;
constexpr int kGap = 2;  // transparent texels around each slot, against bleeding

// Must agree with the canvas size each maker uses. The copy into the atlas goes by the drawn
// picture's own size, so a picture larger than its slot would paint over its neighbours.
int SideOf(const std::string& name) {
  const bool wheel = name.find_first_not_of("0123456789") == std::string::npos;
  return wheel || name == "saw" ? 256 : 128;
}

// The slots are filled for the whole atlas at once; the sprites and single textures are added one
// by one as pictures are asked for.
struct Atlas {
  std::shared_ptr<Texture2D> texture;
  std::map<std::string, Vector2> slots;  // lower left corner of each picture
  std::map<std::string, std::shared_ptr<Sprite>> sprites;
  std::map<std::string, std::shared_ptr<Texture2D>> alone;  // pictures asked for as textures
};

// Lays the slots out in rows, left to right, and opens a new row above when the next picture
// doesn't fit. Only places are decided here; no picture is painted yet.
Atlas& TheAtlas() {
  static Atlas a = [] {
    Atlas at;
    int x = 0, y = 0, rowHeight = 0;
    for (const std::string& n : Pictures::Names()) {
      if (n == "background") continue;
      // The gap counts on both sides: a wheel takes 260 texels, a small picture 132, and
      // neighbours end up 4 apart.
      const int pitch = SideOf(n) + 2 * kGap;
      // Seven wheels end at 1820 and an eighth would reach 2080, past 2048, so it starts a new row
      // at y 260. The row's height must be added to y before it is reset.
      if (x + pitch > kAtlasWidth) x = 0, y += rowHeight, rowHeight = 0;
      at.slots[n] = Vector2(static_cast<float>(x + kGap), static_cast<float>(y + kGap));
      x += pitch;
      rowHeight = std::max(rowHeight, pitch);
    }
    // The height is known only now. The last row is still open, so its height is added here.
    at.texture = Texture2D::Create(kAtlasWidth, y + rowHeight);
    at.texture->name = "pictures";
    at.texture->wrapMode = platform::TextureWrapMode::Clamp;
    return at;
  }();
  return a;
}

}  // namespace

// Returns the same sprite for a name each time and paints only on the first call. An unknown name
// is logged and gives null; that result isn't stored, so asking again logs again.
std::shared_ptr<Sprite> Pictures::Get(const std::string& name) {
  Atlas& atlas = TheAtlas();
  if (auto it = atlas.sprites.find(name); it != atlas.sprites.end()) return it->second;
  const auto& makers = Makers();
  const auto mk = makers.find(name);
  if (mk == makers.end()) {
    platform::Debug::LogError("Pictures: no picture named '" + name + "'");
    return nullptr;
  }
  std::shared_ptr<Texture2D> drawn = mk->second(name);
  // Wheels are drawn large and shown small, so 50 pixels make a unit.
  const bool wheel = name.find_first_not_of("0123456789") == std::string::npos;
  // A wheel of 256 pixels becomes 5.12 units wide, the saw of the same size 2.56, and the small
  // pictures 1.28.
  const float ppu = wheel ? 50.0f : 100.0f;
  std::shared_ptr<Sprite> sprite;
  // Every name in the table has a slot except the background, which takes the other branch.
  if (const auto slot = atlas.slots.find(name); slot != atlas.slots.end()) {
    const int sx = static_cast<int>(slot->second.x), sy = static_cast<int>(slot->second.y);
    for (int y = 0; y < drawn->height(); ++y)
      for (int x = 0; x < drawn->width(); ++x)
        atlas.texture->SetPixel32(sx + x, sy + y, drawn->GetPixel32(x, y));
    // Applied once after the whole picture is copied, not for each pixel.
    atlas.texture->Apply();
    sprite = Sprite::Create(
        atlas.texture,
        platform::Rect(slot->second.x, slot->second.y, static_cast<float>(drawn->width()),
                       static_cast<float>(drawn->height())),
        {0.5f, 0.5f}, ppu);
    // The separate canvas is kept so that the picture can also be handed out as a texture of its
    // own, without the rest of the atlas.
    atlas.alone[name] = drawn;
  } else {
    // Repeating works on a whole texture, so the background keeps its own; inside the atlas, its
    // neighbours would repeat with it.
    drawn->Apply();
    sprite = Sprite::Create(drawn, ppu);
    atlas.alone[name] = drawn;
  }
  sprite->name = name;
  atlas.sprites[name] = sprite;
  return sprite;
}

// Takes design numbers from 0 and turns them into names from 1: design 0 is the picture "1".
// Numbers out of range are logged and give null.
std::shared_ptr<Sprite> Pictures::Wheel(int design) {
  if (design < 0 || design >= kWheelDesigns) {
    platform::Debug::LogError("Pictures: no wheel design " + std::to_string(design));
    return nullptr;
  }
  return Get(std::to_string(design + 1));
}

// Get is called for its effect: when it succeeds, the picture's texture has been stored, so the
// lookup below finds an entry rather than making an empty one.
std::shared_ptr<Texture2D> Pictures::Texture(const std::string& name) {
  if (!Get(name)) return nullptr;
  return TheAtlas().alone[name];
}

std::shared_ptr<Texture2D> Pictures::AppIcon(int size) {
  auto tex = Canvas(size, "AppIcon");
  Painter p(*tex);
  // Drawn on a 256 grid, scaled to the size asked for.
  const float k = size / 256.0f;
  // Scales positions only; radii and line widths need their own factor k. At size 512, k is 2 and
  // (8, 8) becomes (16, 16).
  const auto At = [k](float x, float y) { return Vector2(x * k, y * k); };
  p.Box(At(8, 8), At(248, 248), 44 * k,
        Painter::Linear(At(128, 248), At(128, 8), Rgb(120, 200, 250), Rgb(230, 245, 255)));
  // The road, a stroke drawn with the pen.
  p.Polyline({At(14, 70), At(80, 62), At(150, 66), At(242, 84)}, 14 * k, Solid(Rgb(60, 150, 60)));
  // The body, one closed stroke as a player draws it.
  const Color body = Rgb(240, 120, 40);
  // The list ends on its first point, (40, 104), which closes the stroke.
  p.Polyline({At(40, 104), At(52, 146), At(92, 150), At(118, 190), At(168, 188), At(190, 148),
              At(222, 138), At(218, 104), At(40, 104)},
             16 * k, Solid(body));
  p.Polyline({At(128, 176), At(160, 174), At(172, 150), At(122, 152), At(128, 176)}, 8 * k,
             Solid(Rgb(250, 250, 250)));
  // Two wheels of the first design's colours.
  const WheelDesign& w = kWheels[0];
  for (const Vector2 c : {At(78, 100), At(186, 102)}) {
    p.Disc(c, 30 * k, Solid(w.tyre));
    p.Disc(c, 18 * k, Solid(w.rim));
    p.Disc(c, 7 * k, Solid(w.hub));
  }
  // The painter is still in scope here, so its work is flushed before the texture is applied.
  p.Flush();
  tex->Apply();
  return tex;
}

// Wheels come first in number order, since the sorted map would put "10" before "2". The other
// names follow in map order, with digit names skipped so that no wheel appears twice. The atlas is
// laid out in this order.
const std::vector<std::string>& Pictures::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (int d = 0; d < kWheelDesigns; ++d) out.push_back(std::to_string(d + 1));
    for (const auto& [n, mk] : Makers())
      if (n.find_first_not_of("0123456789") != std::string::npos) out.push_back(n);
    return out;
  }();
  return names;
}

}  // namespace game
