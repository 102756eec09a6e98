// What the canvas puts on screen, read back from the offscreen software
// renderer: filled images, drawing order, group alpha, masks, outlines, text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/render/texture2d.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/font_library.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/show_fade.h"
#include "platform/ui/text.h"
#include "ui_world.h"

namespace {

using namespace platform;

const Color32 kBlack{0, 0, 0, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};

// Sets up a 400 x 300 screen on which canvas units equal pixels, so positions given to widgets can
// be used directly to read pixels back. The origin is the lower left corner and y goes up.
class DrawingTest : public testing_support::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    UseScreen(400, 300);
    MakeCanvas();
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;  // one canvas unit, one pixel
  }
  // A red image 200 x 100 with its lower left corner at (100, 100).
  Image* RedBox() {
    return UiFactory::CreateImage("Box", root(), {{0, 0}, {100, 100}, {200, 100}, {0, 0}},
                                  Color::red());
  }
  // Red pixels in the row at y (pixel centres inside the box only).
  int RedInRow(int y) {
    int n = 0;
    for (int x = 90; x < 310; ++x) n += Pixel(x, y) == kRed ? 1 : 0;
    return n;
  }
};

// A negative outX means there is no outside pixel to check, as for a full pie.
struct FillCase {
  Image::FillMethod method;
  int origin;
  float amount;
  // A pixel that must be red and one that must stay black.
  int inX, inY, outX, outY;
};

void PrintTo(const FillCase& c, std::ostream* os) {
  *os << "method " << static_cast<int>(c.method) << " origin " << c.origin << " fill " << c.amount;
}

class ImageFillTest : public DrawingTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FilledImageCoversTheExpectedPixels) {
  const FillCase c = GetParam();
  Image* img = RedBox();
  img->type = Image::Type::Filled;
  img->fillMethod = c.method;
  img->fillOrigin = c.origin;
  img->SetFillAmount(c.amount);
  // Changes to a widget show in the pixels once a frame has been drawn, so a step comes before
  // each reading.
  Step();
  EXPECT_EQ(Pixel(c.inX, c.inY), kRed) << "inside the filled part";
  if (c.outX >= 0) {
    EXPECT_EQ(Pixel(c.outX, c.outY), kBlack) << "outside the filled part";
  }
}

using M = Image::FillMethod;
// The sample pixels sit 2 from the expected edge. A quarter from the right covers x 250..300, so
// 252 is red and 248 black. A quarter from the top covers y 175..200, so 177 is red and 173 black.
// The pie at three quarters leaves the lower right open.
INSTANTIATE_TEST_SUITE_P(
    Fractions, ImageFillTest,
    ::testing::Values(
        // Left to right: a quarter is x 100..150, a half 100..200, all of it 100..300.
        FillCase{M::Horizontal, Image::Left, 0.25f, 148, 150, 152, 150},
        FillCase{M::Horizontal, Image::Left, 0.5f, 198, 150, 202, 150},
        FillCase{M::Horizontal, Image::Left, 1.0f, 298, 150, 302, 150},
        FillCase{M::Horizontal, Image::Right, 0.25f, 252, 150, 248, 150},
        FillCase{M::Vertical, Image::Bottom, 0.5f, 150, 148, 150, 152},
        FillCase{M::Vertical, Image::Top, 0.25f, 150, 177, 150, 173},
        // A pie from the bottom, clockwise: a quarter sweeps the lower left.
        FillCase{M::Radial360, Image::Bottom360, 0.25f, 120, 110, 280, 110},
        FillCase{M::Radial360, Image::Bottom360, 0.5f, 120, 190, 280, 190},
        FillCase{M::Radial360, Image::Bottom360, 0.75f, 280, 190, 280, 110},
        FillCase{M::Radial360, Image::Bottom360, 1.0f, 280, 110, -1, -1}));

TEST_F(DrawingTest, FillFractionsCoverTheirShareOfEachRow) {
  Image* img = RedBox();
  img->type = Image::Type::Filled;
  img->fillMethod = Image::FillMethod::Horizontal;
  for (float f : {0.25f, 0.5f, 1.0f}) {
    img->SetFillAmount(f);
    Step();
    // The box is 200 pixels wide, so 0.25 must give 50 red pixels in the row, with one pixel of
    // tolerance for the edge.
    EXPECT_NEAR(RedInRow(150), 200 * f, 1) << "fill " << f;
  }
  img->SetFillAmount(0.0f);
  Step();
  EXPECT_EQ(RedInRow(150), 0);
  img->SetFillAmount(7.0f);  // held within 0..1
  EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
}

TEST_F(DrawingTest, LaterSiblingsDrawOnTopAndGroupsFade) {
  RedBox();
  Image* green = UiFactory::CreateImage("Green", root(), {{0, 0}, {150, 120}, {20, 20}, {0, 0}},
                                        Color::green());
  Step();
  EXPECT_EQ(Pixel(160, 130), kGreen);
  // The first sibling is drawn first, so the green square ends up underneath the red box.
  green->transform()->SetAsFirstSibling();
  Step();
  EXPECT_EQ(Pixel(160, 130), kRed);

  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  Step();
  // Half-strength green on black, then half-strength red over it.
  const Color32 half = Pixel(160, 130);
  // Each graphic is faded on its own. Green at half strength on black gives about 128, and red at
  // half strength over it leaves 128 red and halves the green to 64. Fading the finished picture
  // as a whole would leave no green here.
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_NEAR(half.g, 64, 2);
}

TEST_F(DrawingTest, AMaskCutsItsChildren) {
  GameObject* window =
      UiFactory::CreateObject("Window", root(), {{0, 0}, {100, 100}, {100, 100}, {0, 0}});
  window->AddComponent<RectMask2D>();
  // The child starts at x 50, since its -50 counts from the window at 100, and runs to 350. It
  // reaches past the window on both sides, so both cuts are tested.
  UiFactory::CreateImage("Wide", window->transform(), {{0, 0}, {-50, 20}, {300, 20}, {0, 0}},
                         Color::red());
  Step();
  EXPECT_EQ(Pixel(102, 130), kRed);
  EXPECT_EQ(Pixel(197, 130), kRed);
  EXPECT_EQ(Pixel(97, 130), kBlack);
  EXPECT_EQ(Pixel(203, 130), kBlack);
}

// A picture red on its left half and green on its right, 40 x 20, turned in
// the canvas. Where each half lands is worked out here from the angles,
// pivot and parent, not read back from the transforms.
TEST_F(DrawingTest, ATurnedImageDrawsTurnedAboutItsPivotWhateverItsParent) {
  auto tex = Texture2D::Create(4, 2);
  // Point filtering keeps the two colours from blending where they meet, so each half has an exact
  // colour to compare.
  tex->filterMode = FilterMode::Point;
  // Both rows of the picture are the same, so the test does not depend on which row comes first.
  tex->SetPixels32({kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen});
  tex->Apply();
  auto sprite = Sprite::Create(tex, Rect{0, 0, 4, 2}, Vector2{0.5f, 0.5f}, 1.0f);
  struct Case {
    float turn;
    Vector2 pivot;
    Vector2 position;  // of the pivot in the parent
    float parentTurn;
    Vector2 parentScale;
  };
  const Case cases[] = {
      {90, {0.5f, 0.5f}, {0, 0}, 0, {1, 1}},
      {90, {0.5f, 0.5f}, {0.5f, 0.5f}, 0, {1, 1}},
      {90, {0.5f, 0.5f}, {10.25f, 3.75f}, 0, {1, 1}},
      {-90, {0.5f, 0.5f}, {0, 0}, 0, {1, 1}},
      {270, {0.5f, 0.5f}, {0, 0}, 0, {1, 1}},
      {180, {0.5f, 0.5f}, {0, 0}, 0, {1, 1}},
      {90, {0, 0}, {0, 0}, 0, {1, 1}},
      {90, {0, 0.5f}, {0, 0}, 0, {1, 1}},
      {0, {0.5f, 0.5f}, {30, 0}, 90, {1, 1}},
      {90, {0.5f, 0.5f}, {0, 0}, 90, {1, 1}},
      {45, {0.5f, 0.5f}, {0, 0}, 45, {1, 1}},
      {90, {0.5f, 0.5f}, {0, 0}, 0, {2, 1}},
  };
  // The parent's anchor is the screen's centre, so (200, 150) is subtracted below to put it at
  // this pixel.
  const Vector2 parentAt{207, 145};  // screen pixels
  // Turns a point about the origin, with positive angles going anticlockwise.
  auto turned = [](Vector2 p, float deg) {
    const float a = deg * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    return Vector2{p.x * c - p.y * s, p.x * s + p.y * c};
  };
  for (const Case& c : cases) {
    GameObject* parent = UiFactory::CreateObject(
        "Parent", root(), {{0.5f, 0.5f}, parentAt - Vector2{200, 150}, {100, 100}});
    parent->transform()->SetLocalEulerAngles({0, 0, c.parentTurn});
    parent->transform()->SetLocalScale({c.parentScale.x, c.parentScale.y, 1});
    Image* img = UiFactory::CreateImage("Arrow", parent->transform(),
                                        {{0.5f, 0.5f}, c.position, {40, 20}, c.pivot});
    img->sprite = sprite;
    img->transform()->SetLocalEulerAngles({0, 0, c.turn});
    Step();
    // A point of the picture, from its lower left corner, on screen.
    auto onScreen = [&](Vector2 p) {
      // The order matters: the point is taken from the pivot, turned, moved to its place in the
      // parent, and then scaled and turned with the parent. In the first case (32, 10) becomes
      // (12, 0) from the pivot, turns to (0, 12) and lands on pixel (207, 157).
      Vector2 q = turned(p - Vector2{c.pivot.x * 40, c.pivot.y * 20}, c.turn) + c.position;
      q = turned({q.x * c.parentScale.x, q.y * c.parentScale.y}, c.parentTurn);
      return q + parentAt;
    };
    // Both points lie well inside their half, 12 from the line at x 20 where the colours meet, so
    // rounding to a pixel cannot change the expected colour.
    for (auto [local, want] : {std::pair{Vector2{32, 10}, kGreen}, {Vector2{8, 10}, kRed}}) {
      const Vector2 at = onScreen(local);
      const Color32 got =
          Pixel(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
      EXPECT_EQ(got, want) << "turned " << c.turn << " pivot " << c.pivot.x << "," << c.pivot.y
                           << " at " << c.position.x << "," << c.position.y
                           << " in a parent turned " << c.parentTurn << " scaled "
                           << c.parentScale.x << ": pixel " << at.x << "," << at.y;
    }
    // Each case builds its own parent at the same place, so the old one is taken away and a frame
    // passes before the next is drawn.
    Destroy(parent);
    Step();
  }
}

TEST_F(DrawingTest, AnOutlineDrawsAroundTheGraphic) {
  Image* img =
      UiFactory::CreateImage("Box", root(), {{0, 0}, {100, 100}, {50, 50}, {0, 0}}, Color::red());
  auto* outline = img->gameObject()->AddComponent<Outline>();
  outline->effectColor = Color::green();
  // The box covers x 100..150, so an outline of 4 reaches from 96 to 154. Pixels 98 and 152 lie
  // within it and 94 lies beyond.
  outline->effectDistance = {4, 4};
  Step();
  EXPECT_EQ(Pixel(102, 125), Color32(255, 0, 0, 255)) << "the graphic stays on top of its outline";
  EXPECT_EQ(Pixel(98, 125), kGreen);
  EXPECT_EQ(Pixel(152, 125), kGreen);
  EXPECT_EQ(Pixel(94, 125), kBlack);
  outline->SetEnabled(false);
  Step();
  EXPECT_EQ(Pixel(98, 125), kBlack);
}

// A true in open means that the corner is cut away, so black is expected there.
struct CornerCase {
  int corners;  // Image::Corner bits rounded
  // The pixel just inside each corner of the box, clockwise from the bottom left.
  bool open[4];
};

void PrintTo(const CornerCase& c, std::ostream* os) {
  *os << "corners " << c.corners;
}

class RoundedCornerTest : public DrawingTest, public ::testing::WithParamInterface<CornerCase> {};

// The box spans x 100..300, y 100..200; rounded by 30, the pixel 3 in from a
// corner lies outside the arc, the middle of each edge inside.
TEST_P(RoundedCornerTest, OnlyTheNamedCornersAreCut) {
  const CornerCase c = GetParam();
  Image* img = RedBox();
  img->cornerRadius = 30;
  img->roundedCorners = c.corners;
  Step();
  // At the first corner the arc's centre is (130, 130). The middle of pixel (103, 103) is 26.5
  // away from it both ways, about 37.5 in all, which is more than the radius 30.
  const int corner[4][2] = {{103, 103}, {296, 103}, {296, 196}, {103, 196}};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Pixel(corner[i][0], corner[i][1]), c.open[i] ? kBlack : kRed) << "corner " << i;
  for (auto [x, y] : {std::pair{200, 102}, {298, 150}, {200, 198}, {102, 150}})
    EXPECT_EQ(Pixel(x, y), kRed) << "edge at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Corners, RoundedCornerTest,
    ::testing::Values(CornerCase{Image::AllCorners, {true, true, true, true}},
                      CornerCase{Image::TopLeft | Image::TopRight, {false, false, true, true}},
                      CornerCase{Image::BottomRight, {false, true, false, false}}));

TEST_F(DrawingTest, ARoundedOutlineIsConvexAndHeldToHalfTheShorterSide) {
  for (float radius : {0.0f, 10.0f, 50.0f, 500.0f}) {
    const std::vector<Vector2> o = Image::RoundedOutline(200, 100, radius, Image::AllCorners);
    ASSERT_GE(o.size(), 4u);
    for (std::size_t i = 0; i < o.size(); ++i) {
      // The indices wrap round, so the turns at the last and first points are checked as well.
      const Vector2 a = o[i], b = o[(i + 1) % o.size()], c = o[(i + 2) % o.size()];
      // The cross product of two edges in a row is positive for a left turn. If no turn goes
      // right, the outline bends one way throughout and so is convex; straight stretches give 0.
      const float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
      EXPECT_GE(turn, -1e-3f) << "radius " << radius << " turns clockwise at point " << i + 1;
      EXPECT_TRUE(b.x >= -1e-3f && b.x <= 200.001f && b.y >= -1e-3f && b.y <= 100.001f)
          << "radius " << radius << " leaves the box at " << b.x << ", " << b.y;
    }
    // The arcs meet at the middle of the short sides once the radius is half of them.
    const bool touches = std::any_of(o.begin(), o.end(), [](Vector2 p) {
      return std::fabs(p.x) < 1e-3f && std::fabs(p.y - 50.0f) < 1e-3f;
    });
    // On a box 200 x 100 the radius is held to 50, so 500 gives the same meeting point at (0, 50)
    // as 50 does. With 10 the left side keeps a straight stretch from y 10 to y 90, and no point
    // falls on its middle.
    EXPECT_EQ(touches, radius >= 50.0f) << "radius " << radius;
  }
}

TEST_F(DrawingTest, AShadowDarkensAroundAndBelowTheImageAndFadesOut) {
  // The screen is black by default, and a dark shadow shows only on something light.
  UiFactory::CreateImage("Paper", root(), {{0, 0}, {0, 0}, {400, 300}, {0, 0}}, Color::white());
  Image* img = RedBox();
  img->shadowSize = 16;
  img->shadowDrop = 6;
  Step();
  // The box ends at y 100 and x 300, so these pixels lie 5 below it, 6 beside it and 40 below it.
  // The last is well past the shadow's size and drop, 16 + 6 = 22.
  const Color32 below = Pixel(200, 95), beside = Pixel(306, 150), far = Pixel(200, 60);
  EXPECT_EQ(far, Color32(255, 255, 255, 255)) << "past the shadow the paper is untouched";
  EXPECT_LT(below.r, 235) << "under the box the shadow is deepest";
  EXPECT_EQ(below.r, below.g) << "the shadow is grey, not tinted by the image";
  EXPECT_LT(beside.r, 255);
  EXPECT_LT(below.r, Pixel(200, 84).r) << "and it fades out away from the box";
  EXPECT_EQ(Pixel(200, 150), kRed) << "the image lies over its shadow";
}

TEST_F(DrawingTest, APressedButtonSinksWithWhatItHoldsAndComesBackUp) {
  Image* face = RedBox();
  Button* button = face->gameObject()->AddComponent<Button>();
  button->pressDip = 8;
  button->pressedColor = Color::white();  // the dip alone, not the press tint
  UiFactory::CreateImage("Dot", face->transform(), {{0, 0}, {90, 40}, {20, 20}, {0, 0}},
                         Color::green());
  Step();
  // The box's bottom edge is y 100, the dot spans y 140..160.
  EXPECT_EQ(Pixel(200, 101), kRed);
  EXPECT_EQ(Pixel(200, 158), kGreen);
  Down({200, 150});
  // With a dip of 8 the face moves from y 100..200 to 92..192, so 95 becomes red and 197 black.
  // The dot moves from 140..160 to 132..152, which puts 134 inside it.
  EXPECT_EQ(Pixel(200, 95), kRed) << "the face sinks by its dip";
  EXPECT_EQ(Pixel(200, 197), kBlack) << "its top edge goes down with it";
  EXPECT_EQ(Pixel(200, 134), kGreen) << "what it holds sinks with it";
  Up();
  EXPECT_EQ(Pixel(200, 95), kBlack) << "let go, it comes back up";
  EXPECT_EQ(Pixel(200, 158), kGreen);
  // The same press is made again, so the missing dip can only come from the button being switched
  // off.
  button->interactable = false;
  Down({200, 150});
  EXPECT_EQ(Pixel(200, 95), kBlack) << "a button that cannot be used does not sink";
  Up();
}

TEST_F(DrawingTest, AWindowFadesInAndOutInRealTime) {
  Image* img = RedBox();
  auto* fade = img->gameObject()->AddComponent<ShowFade>();
  fade->inSeconds = 0.2f;
  fade->outSeconds = 0.1f;
  // The time scale is shared state, so it is set back to 1 at the end of the test.
  Time::SetTimeScale(0.0f);  // a paused game: the window still eases
  Step();
  EXPECT_LT(fade->shown(), 0.5f);
  EXPECT_LT(Pixel(200, 150).r, 255) << "just shown, it is still faint";
  float last = fade->shown();
  // The fade may go in steps of any size but must not go back, and 60 frames are enough for its
  // 0.2 seconds to run out.
  for (int i = 0; i < 60; ++i) {
    Step();
    EXPECT_GE(fade->shown(), last);
    last = fade->shown();
  }
  EXPECT_EQ(fade->shown(), 1.0f);
  EXPECT_EQ(Pixel(200, 150), kRed);

  img->gameObject()->SetActive(false);
  // The step is well short of the 0.1 seconds the fade out takes, so the window is caught halfway.
  Step(0.03);
  const Color32 going = Pixel(200, 150);
  EXPECT_GT(going.r, 0) << "hidden, it is still drawn for a moment";
  EXPECT_LT(going.r, 255) << "fading";
  // Ten steps of 0.02 make 0.2 seconds, twice what the fade needs.
  Steps(10, 0.02);
  EXPECT_EQ(Pixel(200, 150), kBlack) << "and then it is gone";

  img->gameObject()->SetActive(true);
  Step();
  EXPECT_LT(fade->shown(), 0.5f) << "shown again, it fades in again";
  Time::SetTimeScale(1.0f);
}

TEST_F(DrawingTest, AWindowBuiltHiddenIsNeverSeenAndAHiddenParentHidesItsFade) {
  Image* closed = RedBox();
  closed->gameObject()->AddComponent<ShowFade>();
  // The window is hidden before any frame has run, so there is nothing on screen that it could
  // fade out from.
  closed->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(Pixel(200, 150), kBlack) << "built closed, it does not flash on the first frame";

  GameObject* parent =
      UiFactory::CreateObject("Holder", root(), {{0, 0}, {0, 0}, {400, 300}, {0, 0}});
  Image* inner = UiFactory::CreateImage("Inner", parent->transform(),
                                        {{0, 0}, {100, 100}, {200, 100}, {0, 0}}, Color::green());
  // With no time to fade in, the image is at full colour straight away and the check below can ask
  // for exact green.
  inner->gameObject()->AddComponent<ShowFade>()->inSeconds = 0.0f;
  Steps(3);
  EXPECT_EQ(Pixel(200, 150), kGreen);
  inner->gameObject()->SetActive(false);
  // Both are hidden before the next frame. The inner window would still be drawn fading if it
  // looked only at its own state.
  parent->SetActive(false);
  Step(0.01);
  EXPECT_EQ(Pixel(200, 150), kBlack) << "a window under a hidden parent is not drawn fading";
}

TEST_F(DrawingTest, TextDrawsGlyphsInItsColourAndAlignment) {
  if (!FontLibrary::available()) GTEST_SKIP() << "no font at " << FontLibrary::fontPath();
  Text* t = UiFactory::CreateText("Label", root(), {{0, 0}, {0, 0}, {400, 300}, {0, 0}}, "", 40,
                                  Color::green());
  t->alignment = TextAnchor::MiddleCenter;
  Step();  // an empty text draws nothing, and nothing goes wrong
  // Two lines of two letters, so the text has to be centred both as a block and line by line.
  t->text = "HH\nHH";
  Step();
  int green = 0, left = 0;
  for (int y = 0; y < 300; y += 2)
    for (int x = 0; x < 400; x += 2) {
      const Color32 p = Pixel(x, y);
      // Glyph edges are blended with the background, so a strong green is counted instead of an
      // exact one.
      if (p.g > 200 && p.r < 50) {
        ++green;
        if (x < 150) ++left;
      }
    }
  EXPECT_GT(green, 50);
  EXPECT_EQ(left, 0) << "centred, two letters wide";
}

TEST_F(DrawingTest, WrappingBreaksBetweenWordsAndAtLineBreaks) {
  if (!FontLibrary::available()) GTEST_SKIP() << "no font at " << FontLibrary::fontPath();
  Text* t = UiFactory::CreateText("Label", root(), {{0, 0}, {0, 0}, {200, 300}, {0, 0}}, "", 20);
  t->text = "one two three four five six seven eight";
  const Text::Layout wrapped = t->ComputeLayout();
  // Without at least two lines the loop below would prove nothing about where the text is broken.
  ASSERT_GT(wrapped.lines.size(), 1u);
  for (const Text::Line& l : wrapped.lines) {
    EXPECT_LE(l.width, 200);
    // begin is a byte position in the text, so the character found there is the first one drawn on
    // that line.
    EXPECT_NE(t->text[l.begin], ' ') << "no line starts with the space it broke at";
  }
  t->text = "a\n\nb";
  EXPECT_EQ(t->ComputeLayout().lines.size(), 3u) << "an empty line keeps its place";
  t->horizontalOverflow = Text::HorizontalWrap::Overflow;
  t->text = "one two three four five six seven eight";
  EXPECT_EQ(t->ComputeLayout().lines.size(), 1u);
  t->text = "Zürich ñandú 日本";  // UTF-8 letters, measured and never cut inside a letter
  t->horizontalOverflow = Text::HorizontalWrap::Wrap;
  // At a width of 15 a word no longer fits on a line, so the breaks have to fall between the
  // letters of a word.
  RectTransform::Of(t->gameObject())->SetSize({15, 300});
  for (const Text::Line& l : t->ComputeLayout().lines)
    if (l.begin < t->text.size()) {
      // Bytes after the first in a UTF-8 letter have the form 10xxxxxx. "ü" is C3 BC, and BC & C0
      // is 80, so a line starting there would have cut the letter in two.
      EXPECT_NE(static_cast<unsigned char>(t->text[l.begin]) & 0xC0, 0x80);
    }
}

// The pictographs of a reminder would show as boxes: they go, with the space
// beside them, and what the font draws stays as it was.
TEST_F(DrawingTest, LettersTheFontLacksAreLeftOutWithTheSpaceBesideThem) {
  if (!FontLibrary::available()) GTEST_SKIP() << "no font at " << FontLibrary::fontPath();
  // Spaces are dropped only next to a letter that is left out, so the three in "SELECT   MODE"
  // stay. A byte that is not valid UTF-8 is treated like a letter the font lacks, and a text of
  // nothing else becomes empty.
  const std::pair<const char*, const char*> cases[] = {
      {"🛴 Your Drivers are waiting for you! 🚲", "Your Drivers are waiting for you!"},
      {"💎💎💎 Your Gem Factory is waiting for you.", "Your Gem Factory is waiting for you."},
      {"Your factory produced enough 💎 to level up.", "Your factory produced enough to level up."},
      {"SELECT   MODE", "SELECT   MODE"},
      {"Zürich ñandú", "Zürich ñandú"},
      {"bad \xff byte", "bad byte"},
      {"🛴", ""},
      {"", ""},
  };
  for (const auto& [text, drawn] : cases) EXPECT_EQ(FontLibrary::Drawable(text), drawn) << text;
}

TEST_F(DrawingTest, AFocusedFieldShowsItsCaretAfterTheText) {
  if (!FontLibrary::available()) GTEST_SKIP() << "no font at " << FontLibrary::fontPath();
  InputField* f =
      UiFactory::CreateInputField("Field", root(), {{0, 0}, {50, 100}, {300, 60}, {0, 0}}, "");
  f->caretColor = Color::red();
  // A blinking caret could be in its dark phase in the very frame that is read.
  f->caretBlinkRate = 0.0f;
  f->SetTextWithoutNotify("ab");
  // The row at y 130 runs through the middle of the field, which spans y 100..160, and the caret
  // is the one red thing in it.
  auto redColumns = [&] {
    std::vector<int> xs;
    for (int x = 50; x < 350; ++x)
      if (Pixel(x, 130) == kRed) xs.push_back(x);
    return xs;
  };
  Step();
  EXPECT_TRUE(redColumns().empty()) << "no caret without the focus";
  f->ActivateInputField();
  Step();
  const std::vector<int> caret = redColumns();
  // This must hold before the caret's first column is used below, since an empty list has none.
  ASSERT_EQ(caret.size(), 2u) << "two pixels wide";
  EXPECT_GT(caret[0], 50 + 20) << "after the text, not at the field's edge";
  f->SetCaretPosition(0);
  Step();
  ASSERT_FALSE(redColumns().empty());
  // Both carets are measured the same way, so the check needs no knowledge of how wide "ab" is in
  // the font.
  EXPECT_LT(redColumns()[0], caret[0]);
}

TEST_F(DrawingTest, AMissingFontLogsOnceAndDrawsNothing) {
  FontLibrary::SetFontPath("/nonexistent/font.ttf");
  UiFactory::CreateText("Label", root(), {{0, 0}, {0, 0}, {400, 300}, {0, 0}}, "Hello", 40,
                        Color::green());
  // Several frames are drawn because a failure that was not remembered would be logged again in
  // each of them.
  Steps(3);
  int lines = 0;
  for (const std::string& l : Debug::Lines())
    lines += l.find("cannot open the font") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(Pixel(200, 150), kBlack);
}

}  // namespace
