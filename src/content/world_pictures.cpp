#include "content/world_pictures.h"

#include <array>
#include <cmath>
#include <functional>

#include "platform/render/painter.h"

namespace game::WorldPictures {
namespace {

using platform::Color;
using platform::Painter;
using platform::Texture2D;
using platform::Vector2;

constexpr float kPi = 3.14159265358979f;
constexpr int kWide = 1024;
constexpr int kHigh = 512;

// A wave that comes round whole across the picture, so its sides meet.
float Wave(float x, int cycles, float phase) {
  return std::sin(2.0f * kPi * (static_cast<float>(cycles) * x / kWide) + phase);
}

// How far `at` lies above the line y = line(x), measured across the line
// where it slopes, so steep sides are smoothed as well as flat ones.
float Across(const std::function<float(float)>& line, Vector2 at) {
  const float slope = (line(at.x + 0.5f) - line(at.x - 0.5f));
  return (at.y - line(at.x)) / std::sqrt(1.0f + slope * slope);
}

// Everything under the line y = height(x), as one smoothed shape.
void Below(Painter& p, const std::function<float(float)>& height, float top,
           const Painter::Paint& paint) {
  p.Shape(
      {-1, -1}, {kWide + 1.0f, top + 2.0f}, [&](Vector2 at) { return Across(height, at); }, paint);
}

// Everything above y = depth(x): a roof hanging from the top.
void Above(Painter& p, const std::function<float(float)>& depth, float bottom,
           const Painter::Paint& paint) {
  p.Shape(
      {-1, bottom - 2.0f}, {kWide + 1.0f, kHigh + 1.0f},
      [&](Vector2 at) { return -Across(depth, at); }, paint);
}

// A disc drawn again one picture over on each side, so it may lie across a side.
void Seamless(Painter& p, Vector2 at, float radius, const Painter::Paint& paint) {
  for (int k = -1; k <= 1; ++k) p.Disc({at.x + static_cast<float>(k * kWide), at.y}, radius, paint);
}

// The same star-shaped glint, seamless.
void Glint(Painter& p, Vector2 at, float size, Color c) {
  for (int k = -1; k <= 1; ++k)
    p.Star({at.x + static_cast<float>(k * kWide), at.y}, size, size * 0.3f, 4, 90,
           Painter::Solid(c));
}

// Two cycles of a triangle wave: sharp crests, as mountains have.
float Ridge(float x, int cycles, float phase) {
  const float t = static_cast<float>(cycles) * x / kWide + phase;
  return 1.0f - 2.0f * std::fabs(t - std::floor(t) - 0.5f) * 2.0f;
}

void Hills(Painter& p, const BackdropColours& c) {
  for (const auto& [x, y, r] :
       {std::array<float, 3>{140, 430, 34}, {520, 460, 26}, {820, 400, 30}}) {
    const Color cloud(1, 1, 1, 0.8f);
    Seamless(p, {x, y}, r, Painter::Solid(cloud));
    Seamless(p, {x + r, y - 6}, r * 0.8f, Painter::Solid(cloud));
    Seamless(p, {x - r, y - 8}, r * 0.7f, Painter::Solid(cloud));
  }
  Below(
      p, [](float x) { return 210 + 40 * Wave(x, 2, 0.3f) + 18 * Wave(x, 5, 1.1f); }, 270,
      Painter::Solid(c.far));
  Below(
      p, [](float x) { return 120 + 34 * Wave(x, 3, 2.0f) + 10 * Wave(x, 7, 0.4f); }, 165,
      Painter::Solid(c.near));
}

void Dunes(Painter& p, const BackdropColours& c) {
  Seamless(p, {760, 400}, 70, Painter::Solid(Color(c.accent.r, c.accent.g, c.accent.b, 0.35f)));
  Seamless(p, {760, 400}, 52, Painter::Solid(c.accent));
  // A dune is steep on its lee side: a wave leaning over.
  auto dune = [](float x, int cycles, float phase) {
    const float w = Wave(x, cycles, phase);
    return w + 0.35f * Wave(x, 2 * cycles, phase * 2.0f + 0.8f);
  };
  Below(
      p, [&](float x) { return 190 + 34 * dune(x, 3, 0.5f); }, 240, Painter::Solid(c.far));
  Below(
      p, [&](float x) { return 110 + 30 * dune(x, 2, 2.4f); }, 150, Painter::Solid(c.near));
}

void Peaks(Painter& p, const BackdropColours& c) {
  auto peaks = [](float x) { return 230 + 120 * Ridge(x, 4, 0.1f) + 25 * Ridge(x, 9, 0.35f); };
  Below(p, peaks, 380, Painter::Solid(c.far));
  // The caps: the top of each peak, snow down to a wavering line.
  p.Shape(
      {-1, 270}, {kWide + 1.0f, 380},
      [&](Vector2 at) {
        return std::max(Across(peaks, at), 300 + 8 * Wave(at.x, 23, 0.0f) - at.y);
      },
      Painter::Solid(c.accent));
  Below(
      p, [](float x) { return 120 + 28 * Wave(x, 3, 1.3f) + 8 * Wave(x, 8, 0.2f); }, 160,
      Painter::Solid(c.near));
}

void Vault(Painter& p, const BackdropColours& c) {
  // The rock behind, then the roof hanging down with its points and the floor.
  Above(
      p,
      [](float x) {
        return 400 + 30 * Wave(x, 3, 0.7f) - 60 * std::pow(std::fabs(Wave(x, 11, 0.2f)), 8.0f);
      },
      280, Painter::Solid(c.far));
  Below(
      p, [](float x) { return 110 + 30 * Wave(x, 2, 2.1f) + 12 * Wave(x, 9, 0.9f); }, 155,
      Painter::Solid(c.near));
  const Vector2 glints[] = {{90, 300},  {230, 220}, {380, 330}, {470, 170}, {610, 260},
                            {700, 360}, {860, 210}, {960, 310}, {300, 140}, {800, 120}};
  float size = 5.0f;
  for (Vector2 at : glints) {
    Glint(p, at, size, c.accent);
    size = size > 8.0f ? 5.0f : size + 1.5f;
  }
}

}  // namespace

std::shared_ptr<Texture2D> Backdrop(Scenery scenery, const BackdropColours& colours) {
  auto tex = Texture2D::Create(kWide, kHigh);
  tex->name = "backdrop";
  tex->wrapMode = platform::TextureWrapMode::Repeat;
  {
    Painter p(*tex);
    p.Clear(colours.skyBottom);
    p.Box({-2, -2}, {kWide + 2.0f, kHigh + 2.0f}, 0,
          Painter::Linear({0, kHigh}, {0, 0}, colours.skyTop, colours.skyBottom));
    // In the order of Scenery.
    using Draw = void (*)(Painter&, const BackdropColours&);
    constexpr Draw kDraw[] = {Hills, Dunes, Peaks, Vault};
    kDraw[static_cast<std::size_t>(scenery)](p, colours);
  }
  tex->Apply();
  return tex;
}

std::shared_ptr<Texture2D> GrainOf(Grain grain, Color colour) {
  constexpr int kSide = 64;
  auto tex = Texture2D::Create(kSide, kSide);
  tex->name = "grain";
  tex->wrapMode = platform::TextureWrapMode::Repeat;
  {
    Painter p(*tex);
    p.Clear(Color::white());
    const auto mark = Painter::Solid(colour);
    switch (grain) {
      case Grain::kPlain:
        break;
      case Grain::kStripes:
        // Slanting, and drawn past the corners so they run on into the next square.
        for (int i = -2; i <= 2; ++i) {
          const float x = static_cast<float>(i * kSide / 2);
          p.Line({x - 8, -8}, {x + kSide + 8, kSide + 8.0f}, 7, mark);
        }
        break;
      case Grain::kDots:
        for (const Vector2 at :
             {Vector2{12, 14}, Vector2{44, 10}, Vector2{28, 38}, Vector2{56, 50}, Vector2{8, 54}})
          p.Disc(at, 4.5f, mark);
        break;
      case Grain::kSpeckle: {
        // The same scatter every run: a small fixed sequence stands for chance.
        unsigned seed = 7u;
        for (int i = 0; i < 36; ++i) {
          seed = seed * 1103515245u + 12345u;
          const float x = static_cast<float>((seed >> 8) % kSide);
          seed = seed * 1103515245u + 12345u;
          const float y = static_cast<float>((seed >> 8) % kSide);
          p.Disc({x, y}, 1.6f + static_cast<float>(i % 3) * 0.6f, mark);
        }
        break;
      }
    }
  }
  tex->Apply();
  return tex;
}

}  // namespace game::WorldPictures
