// Text in the world, drawn by the offscreen software renderer as the
// screenshots are: where the letters land for each anchor, their size at the
// camera's zoom, line breaks, turned text and text reaching into the view.
#include "platform/ui/text_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/render_fixture.h"

namespace {

using namespace platform;

constexpr int kWidth = 400, kHeight = 300;

// The lit pixels of the frame (origin bottom left), as a box.
struct Lit {
  int count = 0;
  int left = kWidth, right = 0, bottom = kHeight, top = 0;  // right and top exclusive
  bool onlyRed = true;
  float centreX() const { return (left + right) * 0.5f; }
  float centreY() const { return (bottom + top) * 0.5f; }
};

class TextMeshTest : public testing_support::RenderWorld {
 protected:
  void SetUp() override {
    RenderWorld::SetUp();
    UseScreen(kWidth, kHeight);
  }
  // Red letters on the camera's black background.
  TextMesh* Make(const std::string& text, Vector3 at, TextAnchor anchor, int fontSize = 20) {
    GameObject* go = GameObject::Create("Sign");
    go->transform()->SetPosition(at);
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->text = text;
    mesh->fontSize = fontSize;
    mesh->anchor = anchor;
    mesh->color = Color::red();
    return mesh;
  }
  // Lit pixels within rows [y0, y1).
  Lit Read(int y0 = 0, int y1 = kHeight) {
    std::vector<Color32> px;
    EXPECT_TRUE(render->ReadScreen(0, 0, kWidth, kHeight, px));
    Lit lit;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Color32 c = px[static_cast<std::size_t>(y) * kWidth + x];
        if (c.r == 0 && c.g == 0 && c.b == 0) continue;
        ++lit.count;
        lit.onlyRed = lit.onlyRed && c.g == 0 && c.b == 0;
        lit.left = std::min(lit.left, x), lit.right = std::max(lit.right, x + 1);
        lit.bottom = std::min(lit.bottom, y), lit.top = std::max(lit.top, y + 1);
      }
    return lit;
  }
};

// At character size 1 a font size of 20 is an em of two world units; the
// capital H stands about 0.73 em tall in the game's font.
TEST_F(TextMeshTest, LettersStandAtTheirWorldSizeForAnyZoom) {
  for (float zoom : {5.0f, 10.0f}) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    Camera* cam = MakeCamera(zoom, Color::black());
    TextMesh* sign = Make("HH", {1, -1, 0}, TextAnchor::MiddleCenter);
    Step();
    const float ppu = kHeight / (2.0f * zoom);
    const Lit lit = Read();
    ASSERT_GT(lit.count, 0);
    EXPECT_TRUE(lit.onlyRed) << "tinted by the text's colour";
    EXPECT_NEAR(lit.centreX(), kWidth / 2 + 1 * ppu, 3);
    EXPECT_NEAR(lit.centreY(), kHeight / 2 - 1 * ppu, 3);
    EXPECT_NEAR(lit.top - lit.bottom, 0.73f * 2 * ppu, 3);
    // The box the renderer reports holds every lit pixel.
    const Bounds b = sign->bounds();
    EXPECT_LE(kWidth / 2 + b.min().x * ppu, lit.left);
    EXPECT_GE(kWidth / 2 + b.max().x * ppu, lit.right);
    EXPECT_LE(kHeight / 2 + b.min().y * ppu, lit.bottom);
    EXPECT_GE(kHeight / 2 + b.max().y * ppu, lit.top);
    Destroy(sign->gameObject());
    Destroy(cam->gameObject());
    Step();
  }
}

// The anchor is the point of the text block on the object's position: its
// column puts the letters right of, around or left of it, its row below,
// around or above it. The line box reaches beyond the capitals by the font's
// ascent and descent, about 0.2 em (12 pixels here) each side.
TEST_F(TextMeshTest, AnchorPutsTheBlockOnTheObjectsPosition) {
  MakeCamera(5, Color::black());
  TextMesh* sign = Make("HHH", {0, 0, 0}, TextAnchor::UpperLeft);
  const float cx = kWidth / 2, cy = kHeight / 2;
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE("anchor " + std::to_string(a));
    sign->anchor = static_cast<TextAnchor>(a);
    Step();
    const Lit lit = Read();
    ASSERT_GT(lit.count, 0);
    const int column = a % 3, row = a / 3;
    if (column == 0) {
      EXPECT_GE(lit.left, cx);
      EXPECT_LE(lit.left, cx + 10);
    } else if (column == 1) {
      EXPECT_NEAR(lit.centreX(), cx, 3);
    } else {
      EXPECT_LE(lit.right, cx);
      EXPECT_GE(lit.right, cx - 10);
    }
    if (row == 0) {
      EXPECT_LE(lit.top, cy);
      EXPECT_GE(lit.top, cy - 20);
    } else if (row == 1) {
      EXPECT_NEAR(lit.centreY(), cy, 4);
    } else {
      EXPECT_GE(lit.bottom, cy);
      EXPECT_LE(lit.bottom, cy + 20);
    }
  }
}

// Lines break at '\n', the second under the first, each centred on its own.
TEST_F(TextMeshTest, LineBreaksStackCentredLines) {
  MakeCamera(5, Color::black());
  Make("HHHHHH\nH", {0, 0, 0}, TextAnchor::MiddleCenter);
  Step();
  const Lit all = Read();
  ASSERT_GT(all.count, 0);
  // The rows of the lower line end where a row with nothing lit begins.
  int gap = all.bottom;
  while (gap < all.top && Read(gap, gap + 1).count > 0) ++gap;
  ASSERT_LT(gap, all.top) << "one band of letters, not two lines";
  const Lit lower = Read(all.bottom, gap), upper = Read(gap, all.top);
  EXPECT_NEAR(upper.centreX(), kWidth / 2, 3);
  EXPECT_NEAR(lower.centreX(), kWidth / 2, 3);
  EXPECT_LT(lower.right - lower.left, (upper.right - upper.left) / 3);
  EXPECT_NEAR(upper.centreY(), kHeight / 2 + 35, 6) << "two lines of about 70 pixels each";
}

// Turned a quarter about the view, a word runs up the screen.
TEST_F(TextMeshTest, TurnedTextTurnsItsLetters) {
  MakeCamera(5, Color::black());
  TextMesh* sign = Make("HHHHHH", {0, 0, 0}, TextAnchor::MiddleCenter);
  sign->transform()->SetEulerAngles({0, 0, 90});
  Step();
  const Lit lit = Read();
  ASSERT_GT(lit.count, 0);
  EXPECT_TRUE(lit.onlyRed);
  EXPECT_GT(lit.top - lit.bottom, 3 * (lit.right - lit.left));
  EXPECT_NEAR(lit.centreX(), kWidth / 2, 3);
  EXPECT_NEAR(lit.centreY(), kHeight / 2, 3);
}

// A sign whose position is out of view still shows the part of it that reaches in.
TEST_F(TextMeshTest, TextReachingIntoTheViewIsDrawn) {
  MakeCamera(5, Color::black());
  // The view's left edge is at x = -6.67; the sign starts half a unit further left.
  TextMesh* sign = Make("HHHHHHHH", {-7.2f, 0, 0}, TextAnchor::MiddleLeft);
  Step();
  EXPECT_TRUE(sign->isVisible());
  const Lit lit = Read();
  EXPECT_GT(lit.count, 0);
  EXPECT_EQ(lit.left, 0);
}

}  // namespace
