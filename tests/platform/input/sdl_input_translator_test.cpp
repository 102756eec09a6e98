/*
 * Feeds hand-built SDL events to the translator and checks both the event it returns and what
 * Input reports afterwards. Input changes only when Step runs a frame, so the tests send events
 * first, step, and then ask. Mouse and touch share one pointer, and its positions come out in
 * drawable pixels with y growing upwards. The translator remembers which finger is the pointer, so
 * the order of the sends within a test matters.
 */
#include "platform/internal/input/sdl_input_translator.h"

#include <gtest/gtest.h>

#include "common/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace {

using platform::Input;
using platform::Vector2;
using Type = platform::InputEvent::Type;

// The event is zeroed first, so the fields left unset have known values. The default mouse id of 0
// marks a real mouse; a press made up from touch carries SDL_TOUCH_MOUSEID instead.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's, which are in
// window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

class SdlInputTranslatorTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    engine->AddSystem(std::make_unique<platform::InputSystem>());
  }
  // A 640×360 window on a screen of twice the pixel density.
  std::optional<platform::InputEvent> Send(const SDL_Event& e) {
    // An empty result means the event was dropped. One that is returned has also been passed on to
    // Input, which is why a Step after Send is enough to see it.
    return t.Translate(e, 640, 360, 1280, 720);
  }
  platform::SdlInputTranslator t;
};

TEST_F(SdlInputTranslatorTest, TheMouseIsFlippedAndScaledToDrawablePixels) {
  auto down = Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, Type::PointerDown);
  EXPECT_EQ(down->position, Vector2(20, 720));  // the top edge is the highest y
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 320;
  move.motion.y = 360;
  // 320 of 640 across becomes 640 of 1280, and the bottom edge, 360 of 360, becomes 0.
  EXPECT_EQ(Send(move)->position, Vector2(640, 0));
  EXPECT_EQ(Send(MouseButton(SDL_MOUSEBUTTONUP, 320, 360))->type, Type::PointerUp);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  EXPECT_FALSE(Send(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)));
}

TEST_F(SdlInputTranslatorTest, TheFirstFingerIsThePointerAndTapsCountOnce) {
  auto down = Send(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f));
  ASSERT_TRUE(down);
  // A quarter of 1280 is 320. A quarter down from the top of 720 leaves 540.
  EXPECT_EQ(down->position, Vector2(320, 540));
  // SDL's made-up mouse press for the same tap, and a second finger: dropped.
  EXPECT_FALSE(Send(MouseButton(SDL_MOUSEBUTTONDOWN, 160, 90, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)));
  EXPECT_FALSE(Send(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f)));
  EXPECT_FALSE(Send(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f)));
  EXPECT_EQ(Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f))->type, Type::PointerMove);
  EXPECT_EQ(Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f))->type, Type::PointerUp);
  Step();
  // Press, move and lift were all sent before the first Step, yet Began and Ended show on separate
  // frames, so a tap shorter than a frame is still seen.
  EXPECT_EQ(Input::GetTouch(0).phase, platform::TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, platform::TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(640, 360));
  // Once the first finger is up, another one may take over.
  EXPECT_TRUE(Send(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));
}

TEST_F(SdlInputTranslatorTest, APointerThatLeavesTheWindowOrLiftsPointsAtNothing) {
  EXPECT_FALSE(Input::pointerOnScreen()) << "nothing has pointed yet";
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 639;
  move.motion.y = 100;
  Send(move);
  Step();
  EXPECT_TRUE(Input::pointerOnScreen());
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  EXPECT_EQ(Send(leave)->type, Type::PointerLeave);
  Step();
  EXPECT_FALSE(Input::pointerOnScreen());
  // 639 window units double to 1278. Leaving clears only the on-screen state, so code that reads
  // the position must ask pointerOnScreen first.
  EXPECT_EQ(Input::mousePosition().x, 1278.0f) << "the last place is kept";

  Send(Finger(SDL_FINGERDOWN, 7, 0.99f, 0.5f));
  Step();
  EXPECT_TRUE(Input::pointerOnScreen());
  Send(Finger(SDL_FINGERUP, 7, 0.99f, 0.5f));
  Step();  // the lift
  Step();  // and nothing left behind
  EXPECT_FALSE(Input::pointerOnScreen());
}

TEST_F(SdlInputTranslatorTest, KeysWheelAndText) {
  EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE))->key, "Escape");
  // A held key sends repeated presses; letting them through would make one press count as several.
  EXPECT_FALSE(Send(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1)));  // auto-repeat
  EXPECT_EQ(Send(KeyEvent(SDL_KEYDOWN, SDLK_a))->key, "A");
  EXPECT_EQ(Send(KeyEvent(SDL_KEYUP, SDLK_LEFT))->key, "Left");

  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports it the other way
  EXPECT_EQ(Send(wheel)->scroll, -1.0f);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL holds the text in a fixed array inside the event, so it is copied in with a bound. It is
  // five bytes of UTF-8 for three characters and must come through unchanged.
  SDL_strlcpy(text.text.text, "\xC3\xA9t\xC3\xA9", sizeof(text.text.text));
  EXPECT_EQ(Send(text)->text, "\xC3\xA9t\xC3\xA9");

  Step();
  EXPECT_TRUE(Input::GetKeyDown("Escape"));
  // The key was translated as a capital A, so the lookup by name does not depend on case.
  EXPECT_TRUE(Input::GetKeyDown("a"));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -1.0f);
  EXPECT_EQ(Input::inputString(), "\xC3\xA9t\xC3\xA9");
}

}  // namespace
