// The application's focus and background, as the window's events and the
// scripted input report them, reach every behaviour once per change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/internal/render/sdl_window_system.h"
#include "platform/render/render_fixture.h"
#include "platform/services/application.h"

namespace {

using platform::Application;

// Turns each callback into a word and keeps the words in arrival order, so one comparison checks
// order, missing calls and repeats together.
class Recorder : public platform::Behaviour {
 public:
  std::vector<std::string> heard;
  void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

class ApplicationEventsTest : public testing_support::RenderWorld {
 protected:
  // RenderWorld::SetUp has to come first because the next line already uses engine. The closing
  // Step runs a frame with the recorder in place before a test reports anything.
  void SetUp() override {
    RenderWorld::SetUp();
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    recorder = platform::GameObject::Create("Recorder")->AddComponent<Recorder>();
    Step();
  }
  Recorder* recorder = nullptr;
};

TEST_F(ApplicationEventsTest, WindowEventsReportFocusAndTheBackgroundOncePerChange) {
  UseScreen(64, 64);
  engine->AddSystem(std::make_unique<platform::SdlWindowSystem>());
  struct Case {
    Uint8 event;
    // The recorder is never cleared between rows, so a row that repeats the list above it says the
    // event caused no callback.
    std::vector<std::string> heard;  // in all, so far
    bool focused;
    bool paused;
  };
  // Row order matters, since each event meets the state left by the one before: the second
  // MINIMIZED finds the application paused already, and SHOWN finds it resumed already.
  const Case cases[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, {"blur"}, false, false},
      {SDL_WINDOWEVENT_MINIMIZED, {"blur", "pause"}, false, true},
      {SDL_WINDOWEVENT_MINIMIZED, {"blur", "pause"}, false, true},
      {SDL_WINDOWEVENT_RESTORED, {"blur", "pause", "resume"}, false, false},
      {SDL_WINDOWEVENT_SHOWN, {"blur", "pause", "resume"}, false, false},
      {SDL_WINDOWEVENT_FOCUS_GAINED, {"blur", "pause", "resume", "focus"}, true, false},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = c.event;
    // SDL_PushEvent returns 1 only when the event was queued. A lost event would upset every later
    // row, so the test stops here.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    Step();
    // The cast prints the event as a number; a Uint8 would be streamed as a character.
    EXPECT_EQ(recorder->heard, c.heard) << int(c.event);
    EXPECT_EQ(Application::isFocused(), c.focused) << int(c.event);
    EXPECT_EQ(Application::isPaused(), c.paused) << int(c.event);
  }
}

TEST_F(ApplicationEventsTest, ScriptedInputReportsThemInOrder) {
  platform::ScriptedInput::ApplicationFocus(false);
  platform::ScriptedInput::ApplicationPause(true);
  // A second pause within the same frame must add no second "pause".
  platform::ScriptedInput::ApplicationPause(true);
  Step();
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"blur", "pause"}));
  EXPECT_FALSE(Application::isFocused());
  platform::ScriptedInput::ApplicationPause(false);
  platform::ScriptedInput::ApplicationFocus(true);
  Step();
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  EXPECT_TRUE(Application::isFocused());
}

}  // namespace
