// Pictures drawn by the offscreen software renderer, checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/line_renderer.h"
#include "platform/render/overlay.h"
#include "platform/render/render_fixture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture2d.h"
#include "platform/time/routine.h"

namespace {

using namespace platform;
using testing_support::Near;
using testing_support::Str;

class ScreenshotTest : public testing_support::RenderWorld {};

const Color32 kWhite{255, 255, 255, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kYellow{255, 255, 0, 255};

struct QuadCase {
  int width, height;
  float size;
};

class QuadPlacementTest : public ScreenshotTest, public ::testing::WithParamInterface<QuadCase> {};

// Every pixel whose centre lies clearly inside the quad is the quad's colour,
// every one clearly outside is the background.
TEST_P(QuadPlacementTest, QuadCoversItsPixelRectangle) {
  const QuadCase c = GetParam();
  UseScreen(c.width, c.height);
  const Vector3 cam(0.3f, 0.2f, -10.0f);
  MakeCamera(c.size, Color::white(), cam);
  const Vector2 centre(1.5f, -0.75f), size(2.5f, 1.25f);
  MakeQuad("Quad", {centre.x, centre.y, 0.0f}, size, Color::red());
  Step();

  const float ppu = static_cast<float>(c.height) / (2.0f * c.size);
  const float left = c.width * 0.5f + (centre.x - size.x / 2 - cam.x) * ppu;
  const float right = c.width * 0.5f + (centre.x + size.x / 2 - cam.x) * ppu;
  const float bottom = c.height * 0.5f + (centre.y - size.y / 2 - cam.y) * ppu;
  const float top = c.height * 0.5f + (centre.y + size.y / 2 - cam.y) * ppu;
  const int x0 = static_cast<int>(std::floor(left)) - 3,
            x1 = static_cast<int>(std::ceil(right)) + 3;
  const int y0 = static_cast<int>(std::floor(bottom)) - 3,
            y1 = static_cast<int>(std::ceil(top)) + 3;
  std::vector<Color32> block;
  ASSERT_TRUE(render->ReadScreen(x0, y0, x1 - x0, y1 - y0, block));
  int inside = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float depthIn = std::min({px - left, right - px, py - bottom, top - py});
      if (std::fabs(depthIn) < 0.02f) continue;  // a centre on the edge may go either way
      const Color32 got = block[static_cast<std::size_t>(y - y0) * (x1 - x0) + (x - x0)];
      const Color32 want = depthIn > 0 ? kRed : kWhite;
      inside += depthIn > 0;
      ASSERT_TRUE(Near(got, want))
          << "pixel " << x << "," << y << " is " << Str(got) << ", expected " << Str(want);
    }
  }
  EXPECT_GT(inside, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, QuadPlacementTest,
                         ::testing::Values(QuadCase{1920, 1080, 5}, QuadCase{1920, 1080, 38},
                                           QuadCase{1440, 1080, 5}, QuadCase{1440, 1080, 38},
                                           QuadCase{2340, 1080, 5}, QuadCase{2340, 1080, 38}));

TEST_F(ScreenshotTest, DrawingOrderIsSortingOrderThenFartherFirstThenCreation) {
  struct Case {
    float zFirst, zSecond;
    int orderFirst, orderSecond;
    Color32 seen;
  };
  const Case cases[] = {
      {5.0f, 1.0f, 0, 0, kBlue},  // the nearer (second, blue) covers the farther
      {1.0f, 5.0f, 0, 0, kRed},   // the nearer (first, red) covers, though made first
      {1.0f, 5.0f, 0, 1, kBlue},  // a higher sorting order beats depth
      {2.0f, 2.0f, 0, 0, kBlue},  // same depth: the later one on top
  };
  UseScreen(160, 120);
  MakeCamera(5.0f);
  for (const Case& c : cases) {
    MeshRenderer* a = MakeQuad("First", {0, 0, c.zFirst}, {4, 4}, Color::red());
    MeshRenderer* b = MakeQuad("Second", {1, 0, c.zSecond}, {4, 4}, Color::blue());
    a->sortingOrder = c.orderFirst;
    b->sortingOrder = c.orderSecond;
    Step();
    EXPECT_TRUE(Near(Pixel(85, 60), c.seen))
        << "z " << c.zFirst << "/" << c.zSecond << " order " << c.orderFirst << "/" << c.orderSecond
        << ": " << Str(Pixel(85, 60));
    Destroy(a->gameObject());
    Destroy(b->gameObject());
    Step();
  }
}

TEST_F(ScreenshotTest, TiledTextureRepeatsAndShiftsByItsOffset) {
  // Four texels: red, green on the bottom row; blue, yellow above.
  auto tex = Texture2D::Create(2, 2);
  tex->filterMode = FilterMode::Point;
  tex->SetPixels32({kRed, kGreen, kBlue, kYellow});
  tex->Apply();
  auto mat = Material::Create("Tiles", Color::white(), tex);
  mat->mainTextureScale = {2.0f, 1.5f};
  mat->mainTextureOffset = {0.25f, -0.1f};
  UseScreen(400, 400);
  MakeCamera(5.0f);
  MakeQuad("Plane", {0, 0, 0}, {8, 8}, Color::white(), mat);  // 320 px from 40 to 360
  Step();

  int checked = 0;
  for (int sy = 44; sy < 360; sy += 9) {
    for (int sx = 44; sx < 360; sx += 9) {
      const float u = (sx + 0.5f - 40.0f) / 320.0f * 2.0f + 0.25f;
      const float v = (sy + 0.5f - 40.0f) / 320.0f * 1.5f - 0.1f;
      const float tu = (u - std::floor(u)) * 2.0f, tv = (v - std::floor(v)) * 2.0f;
      // Skip samples within a tenth of a texel of a texel edge.
      auto nearEdge = [](float t) { return std::fabs(t - std::round(t)) < 0.1f; };
      if (nearEdge(tu) || nearEdge(tv)) continue;
      const Color32 want = tex->GetPixel32(static_cast<int>(tu), static_cast<int>(tv));
      const Color32 got = Pixel(sx, sy);
      ASSERT_TRUE(Near(got, want))
          << "at " << sx << "," << sy << ": " << Str(got) << " vs " << Str(want);
      ++checked;
    }
  }
  EXPECT_GT(checked, 500);
}

// A repeated picture whose tile counts share a factor: the quad's diagonal
// runs exactly through tile corners, and the pieces on either side of such a
// corner must all be drawn. The picture has no white, so a white patch is the
// background showing through a piece left out; lone pixels along the cuts are
// let pass, a patch of three by three is not.
TEST_F(ScreenshotTest, TiledQuadWhoseDiagonalMeetsTileCornersLeavesNoPieceOut) {
  auto tex = Texture2D::Create(256, 256);
  tex->wrapMode = TextureWrapMode::Repeat;
  std::vector<Color32> px(256 * 256);
  for (int i = 0; i < 256 * 256; ++i)
    px[i] = ((i % 256) / 128 + (i / 256) / 128) % 2 ? kRed : kBlue;
  tex->SetPixels32(px);
  tex->Apply();
  constexpr int kW = 960, kH = 540;
  UseScreen(kW, kH);
  Camera* cam = MakeCamera(5.0f);
  struct Case {
    float cameraSize;
    Vector2 view;
    int across, up;  // tiles of 10 units, centred on the view
  };
  const Case cases[] = {
      {20, {123.4f, 56.7f}, 10, 6}, {25, {0, 0}, 12, 8},           {25, {3.3f, -7.1f}, 12, 8},
      {25, {123.4f, 56.7f}, 12, 8}, {40, {123.4f, 56.7f}, 18, 10}, {20, {0, 0}, 10, 10},
  };
  for (const Case& c : cases) {
    cam->orthographicSize = c.cameraSize;
    cam->transform()->SetPosition({c.view.x, c.view.y, -10});
    auto mat = Material::Create("Tiles", Color::white(), tex);
    mat->mainTextureScale = {static_cast<float>(c.across), static_cast<float>(c.up)};
    MeshRenderer* quad =
        MakeQuad("Plane", {std::round(c.view.x / 10) * 10, std::round(c.view.y / 10) * 10, 5},
                 {c.across * 10.0f, c.up * 10.0f}, Color::white(), mat);
    Step();
    std::vector<Color32> frame;
    ASSERT_TRUE(render->ReadScreen(0, 0, kW, kH, frame));
    auto bare = [&](int x, int y) {
      return Near(frame[static_cast<std::size_t>(y) * kW + x], kWhite);
    };
    int patches = 0, firstX = -1, firstY = -1;
    for (int y = 1; y + 1 < kH; ++y) {
      for (int x = 1; x + 1 < kW; ++x) {
        bool all = true;
        for (int dy = -1; dy <= 1 && all; ++dy)
          for (int dx = -1; dx <= 1 && all; ++dx) all = bare(x + dx, y + dy);
        if (all && patches++ == 0) firstX = x, firstY = y;
      }
    }
    EXPECT_EQ(patches, 0) << c.across << " x " << c.up << " tiles, camera " << c.cameraSize
                          << " at " << c.view.x << "," << c.view.y << ": background at " << firstX
                          << "," << firstY;
    Destroy(quad->gameObject());
    Step();
  }
}

// Draws into the overlay every frame, as the fader does.
class OverlayPainter : public Behaviour {
 public:
  Rect rect;
  Color color;
  std::shared_ptr<Texture2D> texture;
  void Update() override {
    if (texture) {
      Overlay::DrawTexture(rect, texture, color, -2);
    } else {
      Overlay::DrawRect(rect, color);
    }
  }
};

TEST_F(ScreenshotTest, OverlayBlendsByItsAlphaOverEverything) {
  UseScreen(200, 100);
  MakeCamera(5.0f);
  MakeQuad("Red", {0, 0, 0}, {40, 40}, Color::red());  // covers the screen
  auto* painter = GameObject::Create("Fader")->AddComponent<OverlayPainter>();
  auto white = Texture2D::Create(1, 1);
  white->Fill(kWhite);
  for (bool textured : {false, true}) {
    for (float alpha : {0.0f, 0.25f, 0.5f, 1.0f}) {
      painter->texture = textured ? white : nullptr;
      painter->rect = Rect(0, 0, 100, 100);  // the left half
      painter->color = Color(0, 0, 1, alpha);
      Step();
      const int r = static_cast<int>(std::lround(255 * (1 - alpha))),
                b = static_cast<int>(std::lround(255 * alpha));
      EXPECT_TRUE(Near(Pixel(50, 50),
                       Color32(static_cast<std::uint8_t>(r), 0, static_cast<std::uint8_t>(b), 255),
                       2))
          << "alpha " << alpha << (textured ? " textured" : " flat") << ": " << Str(Pixel(50, 50));
      EXPECT_TRUE(Near(Pixel(150, 50), kRed)) << "outside the rectangle";
    }
  }
  // Nobody asks any more: the next frame shows no overlay.
  Destroy(painter->gameObject());
  Steps(2);
  EXPECT_TRUE(Near(Pixel(50, 50), kRed));
}

// Reads a block of the screen into a picture at the end of the frame.
class Grabber : public Behaviour {
 public:
  std::shared_ptr<Texture2D> into;
  Rect source;
  bool ok = false;
  void Start() override { StartRoutine(Grab()); }
  Routine Grab() {
    co_await WaitEndOfFrame();
    ok = into->ReadPixels(source, 0, 0);
    into->Apply();
  }
};

TEST_F(ScreenshotTest, ReadPixelsCopiesAScreenRectangleRowsFromTheBottom) {
  UseScreen(200, 100);  // 10 pixels per unit at size 5
  MakeCamera(5.0f);
  MakeQuad("Bottom", {0, -2.5f, 0}, {20, 5}, Color::blue());  // rows 0..49
  MakeQuad("Top", {0, 2.5f, 0}, {20, 5}, Color::yellow());    // rows 50..99
  auto tex = Texture2D::Create(20, 20);
  const Color32 untouched{255, 0, 255, 255};
  tex->Fill(untouched);
  auto* g = GameObject::Create("Grab")->AddComponent<Grabber>();
  g->into = tex;
  g->source = Rect(90, 40, 20, 20);
  Step();
  ASSERT_TRUE(g->ok);
  const Color32 yellow(Color::yellow());
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_TRUE(Near(tex->GetPixel32(x, y), y < 10 ? kBlue : yellow)) << x << "," << y;

  // Off the screen's left edge: what has no screen pixel stays as it was.
  tex->Fill(untouched);
  auto* g2 = GameObject::Create("Grab2")->AddComponent<Grabber>();
  g2->into = tex;
  g2->source = Rect(-5, 0, 20, 20);
  Step();
  ASSERT_TRUE(g2->ok);
  EXPECT_EQ(tex->GetPixel32(4, 3), untouched);
  EXPECT_TRUE(Near(tex->GetPixel32(5, 3), kBlue));
}

TEST_F(ScreenshotTest, ScreenshotFileHoldsTheDrawnFrame) {
  UseScreen(200, 100);
  MakeCamera(5.0f, Color(0.2f, 0.4f, 0.6f, 1.0f));
  MakeQuad("Red", {-5, 0, 0}, {2, 2}, Color::red());
  Step();
  const std::string file = (dataDir / "shot.png").string();
  std::string error;
  ASSERT_TRUE(render->SaveScreenshot(file, error)) << error;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(bytes));
  ASSERT_EQ(back.width(), 200);
  ASSERT_EQ(back.height(), 100);
  for (auto [x, y] : {std::pair{50, 50}, {5, 5}, {199, 99}})
    EXPECT_EQ(back.GetPixel32(x, y), Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(back.GetPixel32(50, 50), kRed);

  EXPECT_FALSE(render->SaveScreenshot((dataDir / "no-such-dir" / "x.png").string(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(ScreenshotTest, SpritesTurnAndMirrorAboutTheirPivot) {
  // 4 x 2 picture: red on the left half, green on the right.
  auto tex = Texture2D::Create(4, 2);
  tex->filterMode = FilterMode::Point;
  tex->SetPixels32({kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen});
  auto sprite = Sprite::Create(tex, 1.0f);  // 4 x 2 world units, 40 x 20 pixels
  UseScreen(200, 200);
  MakeCamera(10.0f);
  auto* r = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  struct Case {
    bool flipX;
    float turn;
    Vector2 probe;  // screen pixel
    Color32 seen;
  };
  const Case cases[] = {
      {false, 0, {90, 100}, kRed},     {false, 0, {110, 100}, kGreen},
      {true, 0, {90, 100}, kGreen},    {false, 180, {90, 100}, kGreen},
      {false, 90, {100, 110}, kGreen}, {false, 90, {100, 90}, kRed},
      {false, 90, {115, 100}, kWhite},  // turned upright, it no longer reaches out sideways
  };
  for (const Case& c : cases) {
    r->flipX = c.flipX;
    r->transform()->SetEulerAngles({0, 0, c.turn});
    Step();
    const Color32 got = Pixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y));
    EXPECT_TRUE(Near(got, c.seen)) << "flipX " << c.flipX << " turn " << c.turn << " at "
                                   << c.probe.x << "," << c.probe.y << ": " << Str(got);
  }
  // The tint multiplies the picture.
  r->flipX = false;
  r->transform()->SetEulerAngles({0, 0, 0});
  r->color = Color(0.5f, 1, 1, 1);
  Step();
  EXPECT_TRUE(Near(Pixel(90, 100), Color32{128, 0, 0, 255}, 1)) << Str(Pixel(90, 100));
}

TEST_F(ScreenshotTest, LineRendererDrawsABandOfItsWidth) {
  UseScreen(200, 200);  // 10 pixels per unit
  MakeCamera(10.0f);
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {-5, 0, 0});
  line->SetPosition(1, {5, 0, 0});
  line->startWidth = line->endWidth = 1.0f;
  line->startColor = line->endColor = Color::blue();
  Step();
  EXPECT_TRUE(Near(Pixel(100, 100), kBlue));
  EXPECT_TRUE(Near(Pixel(100, 103), kBlue));
  EXPECT_TRUE(Near(Pixel(100, 107), kWhite));
  EXPECT_TRUE(Near(Pixel(160, 100), kWhite));  // past the end
}

}  // namespace
