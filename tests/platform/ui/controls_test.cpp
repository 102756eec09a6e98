// The controls driven by the pointer and the keyboard: scroll view, slider,
// input field and drop-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_world.h"

namespace {

using namespace platform;

// Positions are screen pixels with y upwards, and the tests' widgets sit about the centre, (960,
// 540); At gives an offset from that centre and a size.
class ControlsTest : public testing_support::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    MakeCanvas();
  }
  // A horizontal strip 600 wide showing a row 2000 wide, from its left end.
  ScrollRect* Strip() {
    // The row is 1400 wider than its window, so its x runs from 0 at the left end to -1400 at the
    // right.
    ScrollRect* s =
        UiFactory::CreateScrollView("Strip", root(), At({0, 0}, {600, 200}), {2000, 200});
    s->vertical = false;
    return s;
  }
  float ContentX(ScrollRect* s) { return s->content->anchoredPosition().x; }
  // The scripted text takes effect in the frame that follows it.
  void Type(const std::string& text) {
    ScriptedInput::Text(text);
    Step();
  }
  // A key goes down in one frame and up in the next.
  void Key(const std::string& name) {
    ScriptedInput::Key(name);
    Steps(2);
  }
};

TEST_F(ControlsTest, DraggingAScrollViewMovesItsContentWhichCoastsOn) {
  ScrollRect* s = Strip();
  std::vector<std::string> hooks;
  float released = 0.0f;
  s->onBeginDrag.AddListener([&](PointerEventData&) { hooks.push_back("begin"); });
  // The position is taken inside the handler because the content coasts on as soon as it is let
  // go.
  s->onEndDrag.AddListener([&](PointerEventData&) {
    hooks.push_back("end");
    released = ContentX(s);
  });
  Step();
  // 300 pixels to the left in 10 frames, then let go while still moving.
  Drag({1100, 540}, {800, 540}, 10);
  EXPECT_EQ(hooks, (std::vector<std::string>{"begin", "end"}));
  EXPECT_NEAR(released, -300, 1.0f) << "the content follows the pointer exactly";
  // 30 pixels a frame at 60 frames a second is 1800 a second; the bound is set well below that.
  EXPECT_LT(s->velocity().x, -1000.0f) << "moving at about 30 pixels a frame";

  Steps(10);
  const float coasted = ContentX(s);
  EXPECT_LT(coasted, released - 100) << "the content coasts on";
  const float speed = s->velocity().x;
  Steps(60);
  EXPECT_GT(s->velocity().x, speed) << "and slows down";
  Steps(600);
  EXPECT_EQ(s->velocity().x, 0.0f);
  EXPECT_GE(ContentX(s), -1400.5f) << "never further than the row's far end";

  // A press stops the coasting.
  s->SetVelocity({-2000, 0});
  // Inside the strip, which covers x 660 to 1260, so the press lands on the view.
  Down({1000, 540});
  Step();
  EXPECT_EQ(s->velocity().x, 0.0f);
  Up();
}

TEST_F(ControlsTest, InertiaOffStopsAtTheRelease) {
  ScrollRect* s = Strip();
  s->inertia = false;
  Step();
  Drag({1100, 540}, {800, 540}, 10);
  const float released = ContentX(s);
  // Half a second in which a view with inertia would have coasted.
  Steps(30);
  EXPECT_FLOAT_EQ(ContentX(s), released);
}

TEST_F(ControlsTest, PulledPastTheEndTheContentSpringsBack) {
  ScrollRect* s = Strip();
  Step();
  Drag({800, 540}, {1100, 540}, 10);  // to the right: the row's left end leaves the window's edge
  const float stretched = ContentX(s);
  EXPECT_GT(stretched, 0.0f);
  // A 300 pixel pull moves the content by less than 300 once it is past its end.
  EXPECT_LT(stretched, 300.0f) << "with resistance";
  Steps(120);
  EXPECT_NEAR(ContentX(s), 0.0f, 0.5f);

  s->movementType = ScrollRect::MovementType::Clamped;
  // The same pull with clamping leaves the content at its end.
  Drag({800, 540}, {1100, 540}, 10);
  EXPECT_NEAR(ContentX(s), 0.0f, 0.5f);
}

TEST_F(ControlsTest, ScrollViewRunsWhileGameTimeIsStopped) {
  ScrollRect* s = Strip();
  Time::SetTimeScale(0.0001f);
  Step();
  Drag({1100, 540}, {800, 540}, 10);
  const float released = ContentX(s);
  Steps(10);
  // Coasting at about 1800 a second, ten frames of real time cover well over 100, while ten frames
  // of scaled time would cover 0.03.
  EXPECT_LT(ContentX(s), released - 100);
}

TEST_F(ControlsTest, NormalisedPositionRunsFromEndToEnd) {
  ScrollRect* s = Strip();
  Step();
  EXPECT_NEAR(s->horizontalNormalizedPosition(), 0.0f, 1e-4f);
  s->SetHorizontalNormalizedPosition(1.0f);
  // The position is a share of the 1400 of travel: 1 gives -1400 and 0.5 gives -700.
  EXPECT_NEAR(ContentX(s), -1400, 1e-2f);
  s->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentX(s), -700, 1e-2f);
  EXPECT_NEAR(s->horizontalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ControlsTest, TheMouseWheelScrollsTheViewUnderThePointer) {
  ScrollRect* s = UiFactory::CreateScrollView("List", root(), At({0, 0}, {600, 400}), {600, 1200});
  s->horizontal = false;
  s->movementType = ScrollRect::MovementType::Clamped;
  Step();
  ScriptedInput::PointerMove({960, 540});
  ScriptedInput::Scroll(-3);  // towards the user: further down the list
  Step();
  // Each wheel unit moves the content by 20, so three make 60; ten the other way would be 200 and
  // stop at 0.
  EXPECT_NEAR(s->content->anchoredPosition().y, 60, 1e-3f);
  ScriptedInput::Scroll(10);
  Step();
  EXPECT_NEAR(s->content->anchoredPosition().y, 0, 1e-3f) << "clamped at the top";
  ScriptedInput::PointerMove({100, 100});
  ScriptedInput::Scroll(-3);
  Step();
  EXPECT_NEAR(s->content->anchoredPosition().y, 0, 1e-3f) << "not over the view: nothing moves";
}

TEST_F(ControlsTest, ASliderFollowsItsHandle) {
  Slider* sl = UiFactory::CreateSlider("Zoom", root(), At({0, 0}, {440, 40}));
  std::vector<float> heard;
  sl->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  sl->minValue = 0;
  sl->maxValue = 10;
  sl->SetValue(5);
  Step();
  // The handle's centre travels 400 pixels (the track less a handle), centred on the screen.
  const Vector2 handle = sl->handleRect->centerOnScreen();
  EXPECT_NEAR(handle.x, 960, 0.01f);

  // 100 pixels are a quarter of the 400 of travel, so the value rises by 2.5 of its 10; the 30
  // upwards count for nothing. The last argument leaves the button held for the move that follows.
  Drag(handle, handle + Vector2{100, 30}, 5, false);
  EXPECT_NEAR(sl->value(), 7.5f, 1e-3f);
  EXPECT_NEAR(sl->handleRect->centerOnScreen().x, 1060, 0.01f)
      << "the handle stays under the pointer";
  MoveTo(handle + Vector2{1000, 0});  // far past the end
  Up();
  EXPECT_FLOAT_EQ(sl->value(), 10.0f);
  EXPECT_FALSE(heard.empty());
  EXPECT_FLOAT_EQ(heard.back(), 10.0f);

  // A press on the track jumps there; whole numbers round.
  sl->wholeNumbers = true;
  // The travel starts at x = 760 and a unit is 40 pixels wide, so this lands at 3.25, which rounds
  // to 3.
  Click({960 - 200 + 40 * 3 + 10, 540});
  EXPECT_FLOAT_EQ(sl->value(), 3.0f);

  const std::size_t before = heard.size();
  // The silent call does the change from 3 to 4, which leaves the next one nothing to report.
  sl->SetValueWithoutNotify(4);
  sl->SetValue(4);
  EXPECT_EQ(heard.size(), before) << "no change, nothing heard";
  sl->interactable = false;
  // On an interactable slider this spot would give 8.75, rounded to 9.
  Click({960 + 150, 540});
  EXPECT_FLOAT_EQ(sl->value(), 4.0f);
}

TEST_F(ControlsTest, TypingBackspacePasteAndReturnInAFocusedField) {
  InputField* f = UiFactory::CreateInputField("Url", root(), At({0, 200}, {600, 60}), "Address");
  InputField* other = UiFactory::CreateInputField("Name", root(), At({0, -200}, {600, 60}), "Name");
  std::vector<std::string> ended;
  f->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  Step();
  Type("ignored");
  EXPECT_EQ(f->text(), "") << "no field has the focus yet";

  Click({960, 740});
  EXPECT_TRUE(f->isFocused());
  EXPECT_TRUE(f->placeholder->gameObject()->activeSelf()) << "the placeholder shows while empty";
  Type("héllo");
  EXPECT_EQ(f->text(), "héllo");
  EXPECT_EQ(f->textComponent->text, "héllo");
  EXPECT_FALSE(f->placeholder->gameObject()->activeSelf());
  // The é takes two bytes in UTF-8, so four single-byte deletions from the six bytes would have
  // left half of it behind the h.
  Key("Backspace");
  Key("Backspace");
  Key("Backspace");
  Key("Backspace");
  EXPECT_EQ(f->text(), "h") << "a backspace takes a whole letter";
  EXPECT_EQ(other->text(), "");

  // Completes the "h" left in the field; the newline at the end has to come out as a space in a
  // one-line field.
  Input::SetClipboard("ttp://x.org/a.png\n");
  // Ctrl is pushed by hand to stay down around the V; a plain Key call would release it by itself.
  ScriptedInput::Push({InputEvent::Type::KeyDown, {}, "Left Ctrl"});
  ScriptedInput::Key("V");
  ScriptedInput::Push({InputEvent::Type::KeyUp, {}, "Left Ctrl"});
  Steps(3);
  EXPECT_EQ(f->text(), "http://x.org/a.png ") << "pasted on one line";

  Key("Return");
  EXPECT_FALSE(f->isFocused());
  // Return reports the edit once, and the text typed afterwards reaches no field.
  EXPECT_EQ(ended, (std::vector<std::string>{"http://x.org/a.png "}));
  Type("more");
  EXPECT_EQ(f->text(), "http://x.org/a.png ");
}

TEST_F(ControlsTest, FocusMovesWithThePressAndEscapeLetsGo) {
  InputField* a = UiFactory::CreateInputField("A", root(), At({0, 200}, {600, 60}), "");
  InputField* b = UiFactory::CreateInputField("B", root(), At({0, -200}, {600, 60}), "");
  Step();
  Click({960, 740});
  Type("x");
  Click({960, 340});
  Type("y");
  EXPECT_EQ(a->text(), "x");
  EXPECT_EQ(b->text(), "y");
  Key("Escape");
  EXPECT_EQ(EventSystem::current()->focusedField(), nullptr);
  EXPECT_EQ(b->text(), "y") << "Escape keeps what was typed";
  Click({960, 340});
  Click({100, 100});  // empty screen
  EXPECT_EQ(EventSystem::current()->focusedField(), nullptr);

  b->characterLimit = 3;
  // The y already there counts towards the limit of 3, so just a and b still fit.
  Click({960, 340});
  Type("abcdef");
  EXPECT_EQ(b->text(), "yab");
}

TEST_F(ControlsTest, ADropdownOpensAListAndPicksAnOption) {
  Dropdown* d = UiFactory::CreateDropdown("Depth", root(), At({0, 0}, {300, 50}),
                                          {"thin", "normal", "thick"});
  std::vector<int> heard;
  d->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
  Step();
  EXPECT_EQ(d->captionText->text, "thin");
  Click({960, 540});
  ASSERT_TRUE(d->isExpanded());
  // The list hangs below the control: items of 40, the third from 80 to 120 below it.
  Click({960, 540 - 25 - 100});
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(d->captionText->text, "thick");
  // Picking an option is heard once, with its index; opening the list is not.
  EXPECT_EQ(heard, std::vector<int>{2});

  Click({960, 540});
  ASSERT_TRUE(d->isExpanded());
  Click({100, 1000});  // outside: closes, changes nothing
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 2);

  // The last index is 2, so 9 becomes 2.
  d->SetValue(9);  // held within the options
  EXPECT_EQ(d->value(), 2);
  Step();
  EXPECT_EQ(GameObject::Find("Dropdown List"), nullptr) << "the list is gone";
}

}  // namespace
