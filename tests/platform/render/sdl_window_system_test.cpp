// System events as the input layer gets them: pixels from the bottom left,
// scaled to drawable pixels on a high-DPI screen.
#include "platform/render/sdl_window_system.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using platform::InputEvent;
using platform::SdlWindowSystem;

// Hand-built SDL events go through the static SdlWindowSystem::Translate, and the InputEvent it
// fills is checked without any window being opened. Each call passes the window size and then the
// drawable size; the bool result tells whether the event reaches the input layer at all. An
// SDL_Event is a union, so a test that moves on to another kind of event clears it first, or
// leftover bytes would be read as the new event's fields.
TEST(SdlWindowSystemTest, PointerEventsAreFlippedAndScaledToDrawablePixels) {
  struct Case {
    int ww, wh, dw, dh;
    int x, y;
    float sx, sy;
  };
  const Case cases[] = {{1280, 720, 1280, 720, 0, 0, 0, 720},  // window top left = screen top left
                        {1280, 720, 1280, 720, 100, 700, 100, 20},
                        {1280, 720, 2560, 1440, 100, 700, 200, 40}};  // twice the pixels
  // The third row traced: x is 100 * 2560 / 1280 = 200, y is (720 - 700) * 1440 / 720 = 40.
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = c.x;
    e.button.y = c.y;
    InputEvent out;
    ASSERT_TRUE(SdlWindowSystem::Translate(e, c.ww, c.wh, c.dw, c.dh, out));
    EXPECT_EQ(out.type, InputEvent::Type::PointerDown);
    EXPECT_FLOAT_EQ(out.position.x, c.sx);
    EXPECT_FLOAT_EQ(out.position.y, c.sy);
  }
}

TEST(SdlWindowSystemTest, OnlyTheLeftButtonAndRealMouseArePointers) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_RIGHT;
  InputEvent out;
  EXPECT_FALSE(SdlWindowSystem::Translate(e, 10, 10, 10, 10, out));
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which =
      SDL_TOUCH_MOUSEID;  // a touch dressed as a mouse: the finger event counts instead
  EXPECT_FALSE(SdlWindowSystem::Translate(e, 10, 10, 10, 10, out));
}

TEST(SdlWindowSystemTest, FingersKeysWheelAndText) {
  InputEvent out;
  SDL_Event e{};
  e.type = SDL_FINGERMOTION;
  // SDL gives finger positions as fractions from the top left, so the window size plays no part:
  // 0.25 * 400 = 100 and (1 - 0.25) * 200 = 150.
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  ASSERT_TRUE(SdlWindowSystem::Translate(e, 100, 100, 400, 200, out));
  EXPECT_EQ(out.type, InputEvent::Type::PointerMove);
  EXPECT_FLOAT_EQ(out.position.x, 100.0f);
  EXPECT_FLOAT_EQ(out.position.y, 150.0f);

  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_TRUE(SdlWindowSystem::Translate(e, 1, 1, 1, 1, out));
  EXPECT_EQ(out.type, InputEvent::Type::KeyDown);
  EXPECT_EQ(out.key, "Escape");
  e.key.repeat = 1;
  EXPECT_FALSE(SdlWindowSystem::Translate(e, 1, 1, 1, 1, out)) << "held keys do not go down again";

  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = 2.0f;
  // With this direction SDL reports the opposite sign, so 2 must come out as -2.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  ASSERT_TRUE(SdlWindowSystem::Translate(e, 1, 1, 1, 1, out));
  EXPECT_FLOAT_EQ(out.scroll, -2.0f);

  e = {};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "h\xC3\xA9");
  ASSERT_TRUE(SdlWindowSystem::Translate(e, 1, 1, 1, 1, out));
  EXPECT_EQ(out.text, "h\xC3\xA9");
}

}  // namespace
