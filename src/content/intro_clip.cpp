#include "content/intro_clip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/localization.h"
#include "platform/render/painter.h"
#include "platform/ui/font_library.h"

namespace game {

using namespace platform;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGround = 60.0f;
constexpr float kWheelRadius = 16.0f;
constexpr int kTitleSize = 64;

const Color kSkyTop(0.45f, 0.72f, 0.95f, 1.0f);
const Color kSkyLow(0.86f, 0.94f, 1.0f, 1.0f);
const Color kGrass(0.35f, 0.7f, 0.32f, 1.0f);
const Color kRoad(0.19f, 0.18f, 0.25f, 1.0f);
const Color kBody(0.93f, 0.36f, 0.2f, 1.0f);
const Color kTyre(0.12f, 0.12f, 0.14f, 1.0f);
const Color kHub(0.85f, 0.86f, 0.9f, 1.0f);
const Color kTitle(0.16f, 0.15f, 0.3f, 1.0f);

float Smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

void Car(Painter& p, float x) {
  const float y = kGround + kWheelRadius;
  // The body is a drawn stroke, as the player's are: a wedge with a cabin.
  p.Polyline({{x - 44, y + 6},
              {x + 40, y + 6},
              {x + 30, y + 26},
              {x + 4, y + 28},
              {x - 10, y + 46},
              {x - 34, y + 46},
              {x - 44, y + 26},
              {x - 44, y + 6}},
             9.0f, Painter::Solid(kBody));
  // Rolling, not sliding: the wheels turn by the way gone over their radius.
  const float turn = -x / kWheelRadius * 180.0f / kPi;
  for (float wx : {x - 28.0f, x + 26.0f}) {
    p.Disc({wx, y}, kWheelRadius, Painter::Solid(kTyre));
    p.Disc({wx, y}, kWheelRadius * 0.55f, Painter::Solid(kHub));
    p.Spokes({wx, y}, 3, 2.0f, kWheelRadius * 0.5f, 3.0f, turn, Painter::Solid(kTyre));
  }
}

// The car's pixels lie within this of its middle, wheels and stroke's edge included.
constexpr int kCarReachX = 60;
constexpr int kCarBelow = 8;
constexpr int kCarAbove = 82;

// A lit pixel of the title's letters: where it lies in them and how much it covers.
struct Ink {
  int x;
  int y;
  float a;
};

// The letters' lit pixels, looked for once: most of their picture is clear.
std::vector<Ink> Inks(const Texture2D& glyphs) {
  std::vector<Ink> inks;
  for (int y = 0; y < glyphs.height(); ++y)
    for (int x = 0; x < glyphs.width(); ++x)
      if (const float a = glyphs.GetPixel(x, y).a; a > 0.0f) inks.push_back({x, y, a});
  return inks;
}

// A channel's byte as Color32 makes it. The game keeps the rounding to
// nearest, so it is not asked for again for each of the letters' pixels.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The title's letters over the frame, `alpha` of the way in, dropping from
// above; what falls outside the frame is left out.
void Title(Texture2D& frame, const Texture2D& glyphs, const std::vector<Ink>& inks, float alpha) {
  const int x0 = (frame.width() - glyphs.width()) / 2;
  const int y0 = frame.height() - glyphs.height() - 28 + static_cast<int>((1.0f - alpha) * 30.0f);
  const std::vector<Color32>& under = frame.GetPixels32();
  for (const Ink& ink : inks) {
    const float a = ink.a * alpha;
    const int x = x0 + ink.x, y = y0 + ink.y;
    if (a <= 0.0f || x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) continue;
    const Color c =
        Color::Lerp(Color(under[static_cast<std::size_t>(y) * frame.width() + x]), kTitle, a);
    frame.SetPixel32(x, y, Color32(Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)));
  }
}

// What every frame of `width` x `height` pixels starts from: as its painter
// holds it, to paint the car over, and as the picture's bytes.
struct Still {
  std::vector<float> painted;
  std::vector<Color32> bytes;
};

Still Scenery(int width, int height) {
  auto still = Texture2D::Create(width, height);
  Still out;
  {
    Painter p(*still);
    p.Clear(kSkyLow);
    p.Box({0, kGround}, {IntroClip::kWidth, IntroClip::kHeight}, 0,
          Painter::Linear({0, IntroClip::kHeight}, {0, kGround}, kSkyTop, kSkyLow));
    p.Disc({IntroClip::kWidth * 0.82f, IntroClip::kHeight * 0.62f}, 26,
           Painter::Solid(Color(1.0f, 0.86f, 0.3f, 1.0f)));
    p.Box({0, 0}, {IntroClip::kWidth, kGround}, 0, Painter::Solid(kGrass));
    p.Line({-10, kGround}, {IntroClip::kWidth + 10, kGround}, 6, Painter::Solid(kRoad));
    out.painted = p.Painted();
  }
  out.bytes = still->GetPixels32();
  return out;
}

}  // namespace

std::shared_ptr<const VideoClip> IntroClip::Make() {
  auto clip = std::make_shared<VideoClip>();
  clip->name = "intro";
  clip->width = kWidth;
  clip->height = kHeight;
  clip->length = kLength;
  // The letters are set once; without the font the title is left out.
  std::shared_ptr<Texture2D> glyphs = FontLibrary::Render(Localization::Menu::title, kTitleSize);
  std::vector<Ink> inks = glyphs ? Inks(*glyphs) : std::vector<Ink>{};
  // The sky, sun, grass and road stand still: painted once, as the clip is
  // made. Each frame starts from their bytes, and only the block round the
  // car is painted again, so a frame costs the car's size, not the picture's.
  auto scenery = std::make_shared<Still>(Scenery(kWidth, kHeight));
  clip->draw = [glyphs, inks = std::move(inks), scenery](Texture2D& frame, double t) {
    const float s = static_cast<float>(t / kLength);
    if (scenery->bytes.size() != static_cast<std::size_t>(frame.width()) * frame.height())
      *scenery = Scenery(frame.width(), frame.height());
    frame.SetPixels32(scenery->bytes);
    const float x = -60.0f + s * (kWidth + 120.0f);
    {
      const int left = static_cast<int>(std::floor(x)) - kCarReachX;
      const int bottom = static_cast<int>(kGround) - kCarBelow;
      Painter p(frame, scenery->painted, left, bottom, 2 * kCarReachX, kCarBelow + kCarAbove);
      Car(p, x);
    }
    if (glyphs) Title(frame, *glyphs, inks, Smooth(s * 3.0f));
  };
  return clip;
}

}  // namespace game
