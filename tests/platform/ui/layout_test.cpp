// Canvas scaling and rectangle layout by anchors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui_world.h"

namespace {

using namespace platform;

// These tests check how canvases scale to the screen and how anchors, pivots and sizes turn into
// screen rectangles. Each one makes its own canvas, places objects through UiFactory, and compares
// the resulting RectTransform values with figures worked out by hand. Screen coordinates start at
// the bottom left with y going up, and at scale 1 a layout unit is one pixel. After a change to
// the screen size or the canvas settings, a Step must run before the rectangles are read.
class LayoutTest : public testing_support::UiWorld {};

// x and y are the lower-left corner. The tolerance of 0.01 absorbs float rounding from scaling
// while still catching an error of a single pixel.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

struct ScaleCase {
  int width, height;
  // Weighs width against height: 0 follows the width alone, 1 the height alone. It has no effect
  // on the expected scale in the expand rows.
  float match;
  float scale;
  bool expand = false;
};

// GoogleTest finds this by argument type, so it must stay in the same namespace as ScaleCase. A
// failing row then reads like "1440x1080 match 0.5" instead of raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << (c.expand ? " expand" : " match ") << c.match;
}

class CanvasScaleTest : public testing_support::UiWorld,
                        public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, RootCanvasCoversTheScreenAtItsScale) {
  const ScaleCase c = GetParam();
  // The screen size is set before the canvas is made, and the match settings before the Step, so
  // the frame works out the scale from all of them together.
  Screen::SetSize(c.width, c.height);
  Canvas* cv = MakeCanvas();
  cv->matchWidthOrHeight = c.match;
  if (c.expand) cv->screenMatchMode = Canvas::ScreenMatchMode::Expand;
  Step();
  EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-4f);
  ExpectRect(cv->rectTransform()->screenRect(), 0, 0, static_cast<float>(c.width),
             static_cast<float>(c.height));
}

// The expected scales come from a 1920 by 1080 reference. At 1440x1080 the width ratio is 0.75 and
// the height ratio 1, which gives the two pure match rows. Expand takes the smaller ratio: 800x600
// gives 800/1920, about 0.417, against 600/1080, about 0.556, so the width decides; at 1280x400
// the height does.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1920, 1080, 0.5f, 1.0f},
                                           ScaleCase{960, 540, 0.5f, 0.5f},
                                           ScaleCase{1440, 1080, 0.0f, 0.75f},
                                           ScaleCase{1440, 1080, 1.0f, 1.0f},
                                           // Half way in log space: sqrt(0.75).
                                           ScaleCase{1440, 1080, 0.5f, 0.8660254f},
                                           // Expand: the reference area fits whole.
                                           ScaleCase{1920, 1080, 0.5f, 1.0f, true},
                                           ScaleCase{800, 600, 0.5f, 800.0f / 1920.0f, true},
                                           ScaleCase{2560, 1080, 0.5f, 1.0f, true},
                                           ScaleCase{500, 720, 0.5f, 500.0f / 1920.0f, true},
                                           ScaleCase{1280, 400, 0.5f, 400.0f / 1080.0f, true}));

TEST_F(LayoutTest, AnchorsPlaceAndStretchRectangles) {
  MakeCanvas();
  // Top-right corner, pivot at its own top right, 20 units in.
  GameObject* corner =
      UiFactory::CreateObject("Corner", root(), {{1, 1}, {-20, -20}, {200, 100}, {1, 1}});
  // Stretched along the bottom with a 10-unit margin, 80 high.
  GameObject* bar =
      UiFactory::CreateObject("Bar", root(), {{0, 0}, {0, 10}, {-20, 80}, {0.5f, 0}, {1, 0}});
  // A child centred in the bar.
  GameObject* inner =
      UiFactory::CreateObject("Inner", bar->transform(), {{0.5f, 0.5f}, {0, 0}, {40, 40}});
  // Right edge 1920 - 20 less the width 200 gives 1700; top edge 1080 - 20 less the height 100
  // gives 960. No Step has run since the objects were made, so the rectangles must be right when
  // first read.
  ExpectRect(corner->GetComponent<RectTransform>()->screenRect(), 1700, 960, 200, 100);
  // On a stretched axis the size is added to the anchor span: 1920 - 20 = 1900 wide, which centred
  // leaves 10 on each side.
  ExpectRect(bar->GetComponent<RectTransform>()->screenRect(), 10, 10, 1900, 80);
  // The bar's centre is (960, 50), and half of 40 taken off each way gives (940, 30).
  ExpectRect(inner->GetComponent<RectTransform>()->screenRect(), 940, 30, 40, 40);

  // A narrower screen: the corner stays in its corner, the bar follows the width.
  Screen::SetSize(1440, 1080);
  // Matching the height keeps the scale at 1080/1080 = 1, so only the root's width changes. With
  // the default blend the sizes below would shrink too.
  canvas->matchWidthOrHeight = 1.0f;
  Step();
  // The same sums with 1440 for the width: 1440 - 20 - 200 = 1220, and for the bar 1440 - 20 =
  // 1420.
  ExpectRect(corner->GetComponent<RectTransform>()->screenRect(), 1220, 960, 200, 100);
  ExpectRect(bar->GetComponent<RectTransform>()->screenRect(), 10, 10, 1420, 80);
  ExpectRect(inner->GetComponent<RectTransform>()->screenRect(), 700, 30, 40, 40);
  // A resize changes the screen rectangle only; the stored offset from the anchor stays as it was
  // given.
  EXPECT_EQ(corner->GetComponent<RectTransform>()->anchoredPosition(), Vector2(-20, -20));
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  MakeCanvas();
  GameObject* icon = UiFactory::CreateObject("Icon", root(), At({0, 0}, {50, 50}));
  // A dragged icon follows the pointer in screen pixels.
  icon->transform()->SetPosition({100, 200, 0});
  // The anchor is the middle of the root, so the offset is the position less (960, 540), here
  // (-860, -340).
  EXPECT_EQ(icon->GetComponent<RectTransform>()->anchoredPosition(), Vector2(100 - 960, 200 - 540));
  // The layout pass must keep the moved position and not put the icon back where it was created.
  Step();
  EXPECT_EQ(Vector2(icon->transform()->position()), Vector2(100, 200));
}

TEST_F(LayoutTest, ScreenPointToLocalPointFollowsScaleAndTurn) {
  MakeCanvas();
  GameObject* box = UiFactory::CreateObject("Box", root(), At({0, 0}, {100, 100}));
  box->transform()->SetLocalScale({2, 2, 1});
  box->transform()->SetLocalEulerAngles({0, 0, 90});
  RectTransform* rt = box->GetComponent<RectTransform>();
  Vector2 local;
  // The point is 60 pixels above the centre. Undoing the quarter turn makes that (60, 0), and
  // undoing the scale of 2 makes it (30, 0).
  ASSERT_TRUE(rt->ScreenPointToLocalPoint({960, 540 + 60}, local));
  // Turned a quarter left: screen up is local +x, halved by the scale.
  EXPECT_NEAR(local.x, 30, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // The side of 100 doubled reaches 100 pixels from the centre, so 99 is inside and 101 outside.
  EXPECT_TRUE(rt->ContainsScreenPoint({960 + 99, 540}));
  EXPECT_FALSE(rt->ContainsScreenPoint({960 + 101, 540}));

  box->transform()->SetLocalScale({0, 0, 1});  // squashed to nothing: no point maps
  // A zero scale can't be inverted, so the result is a plain false even for the box's own centre.
  // Callers must check it before using local.
  EXPECT_FALSE(rt->ScreenPointToLocalPoint({960, 540}, local));
  EXPECT_FALSE(rt->ContainsScreenPoint({960, 540}));
}

TEST_F(LayoutTest, DumpGivesTheScreenRectangleAndText) {
  MakeCanvas();
  // Anchor and pivot are both the lower-left corner, so the offset and size appear unchanged in
  // the dumped rectangle.
  Text* t = UiFactory::CreateText("Label", root(), {{0, 0}, {10, 20}, {300, 40}, {0, 0}}, "Hello");
  nlohmann::json out;
  // The components all write into one shared object, so their keys must not clash.
  for (const auto& c : t->gameObject()->components()) c->DumpFields(out);
  EXPECT_EQ(out["text"], "Hello");
  EXPECT_DOUBLE_EQ(out["screenRect"]["x"].get<double>(), 10.0);
  EXPECT_DOUBLE_EQ(out["screenRect"]["y"].get<double>(), 20.0);
  EXPECT_DOUBLE_EQ(out["screenRect"]["w"].get<double>(), 300.0);
  EXPECT_DOUBLE_EQ(out["screenRect"]["h"].get<double>(), 40.0);
}

TEST_F(LayoutTest, BadNumbersChangeNothing) {
  MakeCanvas();
  GameObject* box = UiFactory::CreateObject("Box", root(), At({10, 10}, {100, 100}));
  RectTransform* rt = box->GetComponent<RectTransform>();
  // The call is refused as a whole: y stays 10 although the 0 given for it is a good number. In
  // the same way the next call leaves the height at 100, not 1.
  rt->SetAnchoredPosition({NAN, 0});
  rt->SetSizeDelta({INFINITY, 1});
  EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 10));
  EXPECT_EQ(rt->size(), Vector2(100, 100));
}

}  // namespace
