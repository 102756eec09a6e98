// A car stroke on screen: the ribbon is one band, whatever the renderer, the
// zoom and the pen's pace. Seen once as dark blocks with a light pixel column
// between them, one block per quad of the ribbon.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/render/render_fixture.h"
#include "scenes/pens.h"
#include "stroke/trail_renderer_with_2d_collider.h"
#include "workshop/massive.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using game::Massive;
using game::TrailRendererWith2DCollider;
using platform::Color32;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using testing_support::Near;
using testing_support::Str;

struct BandCase {
  std::string driver;
  float zoom;
  float width;   // of the stroke, world units
  Vector2 step;  // of the pen, once a frame
  Vector2 start;
};

std::string CaseName(const BandCase& c) {
  auto num = [](float v) {
    std::string s = std::to_string(static_cast<int>(std::lround(std::fabs(v) * 1000)));
    return (v < 0 ? "m" : "") + s;
  };
  return c.driver + "_zoom" + num(c.zoom) + "_width" + num(c.width) + "_step" + num(c.step.x) +
         "x" + num(c.step.y);
}

void PrintTo(const BandCase& c, std::ostream* os) {
  *os << CaseName(c);
}

class StrokePictureTest : public testing_support::RenderWorld,
                          public ::testing::WithParamInterface<BandCase> {
 protected:
  void SetUp() override {
    World::SetUp();
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps some memory to the end and is unloaded before the
    // leak check, which would then blame memory that is not ours.
    if (GetParam().driver != "software") {
      __lsan_disable();
      leakCheckOff_ = true;
    }
#endif
    std::string error;
    render = testing_support::AddOffscreenRenderer(*engine, 1280, 720, error, GetParam().driver);
    if (!render) GTEST_SKIP() << "no " << GetParam().driver << " renderer here: " << error;
  }
  void TearDown() override {
    World::TearDown();
#if defined(__SANITIZE_ADDRESS__)
    if (leakCheckOff_) __lsan_enable();
#endif
  }

  // The workshop on a white main camera, with its car root and stroke material.
  void MakeWorkshop(float zoom) {
    platform::Camera* cam = MakeCamera(zoom);
    massive = cam->gameObject()->AddComponent<Massive>();
    massive->m = platform::Material::Create("Stroke");
    GameObject* car = GameObject::Create("Car");
    car->tag = "Car";
    massive->Car = car->transform();
    Step();  // the workshop starts, and sets its own zoom
    Massive::targetValue = Massive::smoothedValue = zoom;
    Step();
  }

  bool leakCheckOff_ = false;
  Massive* massive = nullptr;
};

// Every pixel whose centre lies well inside the band is the stroke's colour.
TEST_P(StrokePictureTest, AStraightStrokeIsOneBandWithoutGaps) {
  const BandCase& c = GetParam();
  MakeWorkshop(c.zoom);
  platform::Camera* cam = platform::Camera::main();
  ASSERT_FLOAT_EQ(cam->orthographicSize, c.zoom);
  TrailRendererWith2DCollider::width = c.width;

  constexpr int kMoves = 24;
  GameObject* pen =
      platform::Instantiate(game::Pens::CarPen(massive->m), {c.start.x, c.start.y, -1.0f},
                            platform::Quaternion::identity());
  GameObject* trail = pen->GetComponent<TrailRendererWith2DCollider>()->trail.get();
  ASSERT_NE(trail, nullptr);
  for (int i = 1; i <= kMoves; ++i) {
    pen->transform()->SetPosition({c.start.x + c.step.x * i, c.start.y + c.step.y * i, -1.0f});
    Step();
  }
  const Color32 ink(trail->GetComponent<platform::MeshRenderer>()->sharedMaterial()->color);
  ASSERT_FALSE(Near(ink, Color32{255, 255, 255, 255}, 60)) << "the stroke must show on white";

  // The band in screen pixels: from the first pair (one step on) to the last,
  // the stroke's width across.
  const Vector2 along = c.step.normalized(), across(-along.y, along.x);
  const Vector2 first = c.start + c.step, last = c.start + c.step * kMoves;
  const float ppu = 720.0f / (2.0f * c.zoom);
  const Vector2 a(cam->WorldToScreenPoint({first.x, first.y, 0.0f}));
  const float length = (last - first).magnitude() * ppu, half = c.width * 0.5f * ppu;
  constexpr float kMargin = 1.5f;  // pixels along the band's edge may go either way
  ASSERT_GT(half, kMargin + 0.5f) << "no pixel lies well inside this band";

  const Vector2 b(cam->WorldToScreenPoint({last.x, last.y, 0.0f}));
  const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - half)) - 2;
  const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + half)) + 2;
  const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - half)) - 2;
  const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + half)) + 2;
  std::vector<Color32> block;
  ASSERT_TRUE(render->ReadScreen(x0, y0, x1 - x0, y1 - y0, block));
  int inside = 0, wrong = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Vector2 p = Vector2(x + 0.5f, y + 0.5f) - a;
      const float s = Vector2::Dot(p, along), t = Vector2::Dot(p, across);
      if (s < kMargin || s > length - kMargin || std::fabs(t) > half - kMargin) continue;
      ++inside;
      const Color32 got = block[static_cast<std::size_t>(y - y0) * (x1 - x0) + (x - x0)];
      if (!Near(got, ink, 1) && ++wrong <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " inside the band is " << Str(got)
                      << ", the stroke is " << Str(ink);
    }
  }
  EXPECT_EQ(wrong, 0) << "of " << inside << " pixels inside the band";
  EXPECT_GT(inside, 0);
}

// Paces and zooms that put the shared edges of the ribbon's quads at every
// fraction of a pixel; along x and along y, where each quad is an upright
// rectangle on screen, and aslant.
std::vector<BandCase> Cases() {
  std::vector<BandCase> out;
  for (const std::string driver : {"software", "opengl"}) {
    out.push_back({driver, 5.0f, 0.12f, {0.2f, 0.0f}, {-2.4f, 0.013f}});
    out.push_back({driver, 5.0f, 0.12f, {0.13f, 0.0f}, {-1.7f, -0.31f}});
    out.push_back({driver, 6.1f, 0.2f, {0.117f, 0.0f}, {-1.3f, 0.4f}});
    out.push_back({driver, 13.7f, 0.4f, {0.31f, 0.0f}, {-3.3f, 1.1f}});
    out.push_back({driver, 5.0f, 0.12f, {0.0f, 0.17f}, {0.21f, -2.0f}});
    out.push_back({driver, 8.3f, 0.3f, {-0.21f, 0.0f}, {2.5f, 0.07f}});
    out.push_back({driver, 5.0f, 0.2f, {0.15f, 0.08f}, {-1.9f, -1.0f}});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Renderers, StrokePictureTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return CaseName(info.param); });

}  // namespace
