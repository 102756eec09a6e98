/*
 * Checks how raw pointer, key, scroll and text events become the per-frame state that game code
 * reads from Input. Events arrive through Input::Feed or the ScriptedInput queue, InputSystem
 * takes them in during a Step, and the probe's Update records what a behaviour would see in that
 * frame. A test therefore sends its events first, steps, and then reads either the recorded frames
 * or Input itself. Several tests send more than one change before a frame, to show that presses
 * and releases are spread over frames instead of being lost.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/world.h"
#include "platform/core/behaviour.h"
#include "platform/core/shared_state.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/time/time.h"

namespace {

using platform::Input;
using platform::InputEvent;
using platform::ScriptedInput;
using platform::TouchPhase;
using platform::Vector2;
using Type = InputEvent::Type;

// What a behaviour saw of the pointer in one Update.
struct Seen {
  int touches = 0;
  // Canceled stands for a frame without a touch, the same phase that GetTouch gives for a touch
  // that does not exist.
  TouchPhase phase = TouchPhase::Canceled;
  Vector2 position;
  Vector2 delta;
  bool down = false;
  bool held = false;
  bool up = false;
};

// Reads the pointer from Update, the way pen input does.
class PointerProbe : public platform::Behaviour {
 public:
  std::vector<Seen> frames;
  void Update() override {
    Seen s;
    s.touches = Input::touchCount();
    // The touch is read after checking the count, since asking for one that does not exist writes
    // to the log and returns a placeholder.
    if (s.touches > 0) {
      const platform::Touch t = Input::GetTouch(0);
      s.phase = t.phase;
      s.position = t.position;
      s.delta = t.deltaPosition;
    }
    s.down = Input::GetMouseButtonDown(0);
    s.held = Input::GetMouseButton(0);
    s.up = Input::GetMouseButtonUp(0);
    frames.push_back(s);
  }
};

class InputTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    probe = platform::GameObject::Create("Probe")->AddComponent<PointerProbe>();
    Step();  // the probe starts; its first frame sees nothing
    probe->frames.clear();
  }

  // Sends a single key-down or key-up straight to Input, so a test can hold a key over several
  // frames. ScriptedInput::Key sends both at once.
  static void Key(Type type, const std::string& name) {
    InputEvent e{type, {}, name};
    Input::Feed(e);
  }

  PointerProbe* probe = nullptr;
};

// The window back-end feeds converted mouse and touch events; scripts push
// into the scripted queue. Both must give a pen the same phases.
enum class Source { Window, Script };

// Each test on this fixture runs once per Source, and Send picks the route, so the same
// expectations hold for window events and scripted ones.
class PointerPhases : public InputTest, public ::testing::WithParamInterface<Source> {
 protected:
  void Send(Type type, Vector2 at) {
    if (GetParam() == Source::Script) {
      ScriptedInput::Push({type, at});
    } else {
      Input::Feed({type, at});
    }
  }
};

TEST_P(PointerPhases, PressHoldMoveReleaseGiveThePenItsPhases) {
  Send(Type::PointerDown, {100, 200});
  Step();
  // With no new event the touch carries on as Stationary with a zero delta, rather than repeating
  // Began.
  Step();  // held still
  Send(Type::PointerMove, {110, 205});
  Step();
  Send(Type::PointerMove, {112, 207});  // a script releases where it last moved
  // The move and the release share a frame, so the phase is Ended, not Moved, but the motion still
  // counts: from (110,205) to (112,207) gives the delta (2,2).
  Send(Type::PointerUp, {112, 207});
  Step();
  Step();  // after the release

  ASSERT_EQ(probe->frames.size(), 5u);
  const auto& f = probe->frames;
  EXPECT_EQ(f[0].touches, 1);
  EXPECT_EQ(f[0].phase, TouchPhase::Began);
  EXPECT_EQ(f[0].position, Vector2(100, 200));
  EXPECT_TRUE(f[0].down && f[0].held && !f[0].up);

  EXPECT_EQ(f[1].phase, TouchPhase::Stationary);
  EXPECT_EQ(f[1].delta, Vector2(0, 0));
  EXPECT_TRUE(!f[1].down && f[1].held);

  EXPECT_EQ(f[2].phase, TouchPhase::Moved);
  EXPECT_EQ(f[2].position, Vector2(110, 205));
  EXPECT_EQ(f[2].delta, Vector2(10, 5));
  EXPECT_TRUE(f[2].held);

  EXPECT_EQ(f[3].touches, 1);
  EXPECT_EQ(f[3].phase, TouchPhase::Ended);
  EXPECT_EQ(f[3].position, Vector2(112, 207));
  EXPECT_EQ(f[3].delta, Vector2(2, 2));
  EXPECT_TRUE(!f[3].down && !f[3].held && f[3].up);

  EXPECT_EQ(f[4].touches, 0);
  EXPECT_TRUE(!f[4].down && !f[4].held && !f[4].up);
  // The mouse position outlives the touch and stays where the pointer was released.
  EXPECT_EQ(Input::mousePosition().x, 112.0f);
  EXPECT_EQ(Input::mousePosition().y, 207.0f);
}

TEST_P(PointerPhases, AClickInsideOneFrameIsNotLost) {
  // press, drag and release all before one frame, then a second click
  Send(Type::PointerDown, {10, 10});
  Send(Type::PointerMove, {20, 30});
  Send(Type::PointerUp, {20, 30});
  Send(Type::PointerDown, {50, 50});
  Send(Type::PointerUp, {50, 50});
  // Five events are played out over the frames: the first press, its move and release together,
  // the second press, its release, then nothing. A press and its release never share a frame, so
  // code that polls once per Update sees both.
  Steps(5);

  ASSERT_EQ(probe->frames.size(), 5u);
  const auto& f = probe->frames;
  EXPECT_EQ(f[0].phase, TouchPhase::Began);
  EXPECT_TRUE(f[0].down);
  EXPECT_EQ(f[0].position, Vector2(10, 10));  // the press where it happened; the move waits
  EXPECT_EQ(f[1].phase, TouchPhase::Ended);
  EXPECT_TRUE(f[1].up && !f[1].held);
  EXPECT_EQ(f[1].position, Vector2(20, 30));
  EXPECT_EQ(f[2].phase, TouchPhase::Began);
  EXPECT_EQ(f[2].position, Vector2(50, 50));
  EXPECT_EQ(f[3].phase, TouchPhase::Ended);
  EXPECT_EQ(f[4].touches, 0);
}

INSTANTIATE_TEST_SUITE_P(BothSources, PointerPhases,
                         ::testing::Values(Source::Window, Source::Script), [](const auto& info) {
                           return info.param == Source::Window ? "Window" : "Script";
                         });

TEST_F(InputTest, LostEventsDoNotInventTransitions) {
  Input::Feed({Type::PointerUp, {5, 5}});  // a release we never saw pressed
  Step();
  EXPECT_EQ(probe->frames.back().touches, 0);
  EXPECT_FALSE(probe->frames.back().up);

  Input::Feed({Type::PointerDown, {5, 5}});
  Step();
  // The pointer is already down, so this press moves it from (5,5) to (9,5) without a second
  // button-down.
  Input::Feed({Type::PointerDown, {9, 5}});  // a second press while held: just a move
  Step();
  EXPECT_EQ(probe->frames.back().phase, TouchPhase::Moved);
  EXPECT_FALSE(probe->frames.back().down);
}

TEST_F(InputTest, HoverMovesTheMouseWithoutATouch) {
  Input::Feed({Type::PointerMove, {40, 60}});
  Step();
  Input::Feed({Type::PointerMove, {43, 56}});
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition().x, 43.0f);
  // The mouse axes give the movement since the last frame, 43 - 40 = 3 and 56 - 60 = -4. GetAxis
  // does not ramp them as it does the key axes.
  EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 3.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), -4.0f);
}

TEST_F(InputTest, OnlyTheFirstTouchAndLeftButtonExist) {
  Input::Feed({Type::PointerDown, {1, 1}});
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(2));
  // A missing touch comes back as a marked value, with fingerId -1, so the caller gets something
  // it can test.
  const platform::Touch none = Input::GetTouch(1);
  EXPECT_EQ(none.fingerId, -1);
  EXPECT_EQ(none.phase, TouchPhase::Canceled);
  EXPECT_TRUE(testing_support::LogContains("GetTouch(1)"));
}

TEST_F(InputTest, KeysGoDownThenUpOnConsecutiveFrames) {
  // Both halves are queued before the frame, but the release is held for the next one, so the key
  // counts as down for one whole frame.
  ScriptedInput::Key("Escape");  // down and up in one go, as a script does
  Step();
  EXPECT_TRUE(Input::GetKeyDown("Escape"));
  EXPECT_TRUE(Input::GetKey("escape"));
  EXPECT_FALSE(Input::GetKeyUp("Escape"));
  EXPECT_TRUE(Input::anyKeyDown());
  Step();
  EXPECT_FALSE(Input::GetKeyDown("Escape"));
  EXPECT_FALSE(Input::GetKey("Escape"));
  EXPECT_TRUE(Input::GetKeyUp("Escape"));
  Step();
  EXPECT_FALSE(Input::GetKeyUp("Escape"));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, HeldKeysIgnoreAutoRepeatAndKeepTheirOwnQueues) {
  Key(Type::KeyDown, "A");
  Step();
  // A key-down for a key already held is ignored; otherwise GetKeyDown would fire again and again
  // while the user holds it.
  Key(Type::KeyDown, "A");  // the system repeating a held key
  Key(Type::KeyDown, "Space");
  // Space goes down and up before the same frame, so its release has to wait. That wait applies to
  // Space alone, as each key has its own queue.
  Key(Type::KeyUp, "Space");
  Step();
  EXPECT_FALSE(Input::GetKeyDown("A"));
  EXPECT_TRUE(Input::GetKey("A"));
  EXPECT_TRUE(Input::GetKeyDown("Space"));
  Key(Type::KeyUp, "A");
  Step();
  // Space's release waited one frame; A's release is not held up behind it.
  EXPECT_TRUE(Input::GetKeyUp("Space"));
  EXPECT_TRUE(Input::GetKeyUp("A"));
}

TEST_F(InputTest, KeyNamesAreMatchedLoosely) {
  struct Case {
    const char* reported;  // as the window system names it
    const char* asked;     // as game code asks
  };
  const Case cases[] = {
      {"Escape", "Esc"},           {"AC Back", "Escape"}, {"Left", "LeftArrow"}, {"Up", "up arrow"},
      {"Left Shift", "leftshift"}, {"Return", "Enter"},   {"F11", "f11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reported) + " / " + c.asked);
    Key(Type::KeyDown, c.reported);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(c.asked));
    // The key must be released before the next row. Two rows use Escape, and a key still held
    // would make the second press look like auto-repeat.
    Key(Type::KeyUp, c.reported);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(c.asked));
  }
  // No row presses the right arrow, so this guards against matching so loose that unrelated names
  // agree.
  EXPECT_FALSE(Input::GetKey("Right"));
}

TEST_F(InputTest, KeyAxesRampTowardsTheKeysAndSnapThroughZero) {
  const double dt = 0.1;  // 3 units a second: 0.3 a frame
  Key(Type::KeyDown, "Right");
  Step(dt);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5);
  // Four more frames would give 0.3 + 4 * 0.3 = 1.5, but the axis stops at 1.
  Steps(4, dt);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

  // Reversing jumps to the middle first, then ramps the other way.
  Key(Type::KeyUp, "Right");
  // A and Right drive the same axis from opposite ends. The value drops from 1 to 0 and then ramps
  // by 0.3 within this one frame, giving -0.3 instead of 0.7.
  Key(Type::KeyDown, "A");
  Step(dt);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);

  // Both directions held cancel out; the value falls back towards 0.
  Key(Type::KeyDown, "D");
  // A is still held, so the raw axis is -1 + 1 = 0, and the smoothed value climbs from -0.3 by 0.3
  // to reach 0.
  Step(dt);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5);

  Key(Type::KeyDown, "W");
  Steps(2, dt);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-5);
  Key(Type::KeyUp, "W");
  // After release the value falls at the same rate as it rose, from 0.6 to 0.3, while the raw axis
  // takes no time to change.
  Step(dt);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5);
  Key(Type::KeyDown, "Down");
  Step(dt);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
}

TEST_F(InputTest, KeyAxesFollowRealTimeNotGameTime) {
  platform::Time::SetTimeScale(0.0f);  // the workshop stops time while drawing
  Key(Type::KeyDown, "Left");
  // With the time scale at 0, game time stands still, yet 0.1 real seconds at 3 units a second
  // still move the axis by 0.3.
  Step(0.1);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsLogged) {
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  // Unlike key names, axis names are case-sensitive, so the lower-case spelling counts as unknown
  // and reads 0.
  EXPECT_EQ(Input::GetAxisRaw("horizontal"), 0.0f);  // names are exact, as in the settings
  EXPECT_TRUE(testing_support::LogContains("no axis named 'Jump'"));
}

TEST_F(InputTest, ScrollAddsUpWithinAFrameOnly) {
  ScriptedInput::Scroll(1.0f);
  ScriptedInput::Scroll(2.0f);
  // A third scroll comes by the window route and joins the scripted ones: 1 + 2 - 0.5 = 2.5. The
  // lambda builds the event so that its scroll field can be set before it is passed on.
  Input::Feed([] {
    InputEvent e{Type::Scroll, {}};
    e.scroll = -0.5f;
    return e;
  }());
  Step();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 2.5f);
  Step();
  EXPECT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

TEST_F(InputTest, TextTypedInAFrameIncludingEditingKeys) {
  ScriptedInput::Text("Kr");
  ScriptedInput::Text("ä");
  Key(Type::KeyDown, "Backspace");
  Key(Type::KeyDown, "Return");
  Step();
  // The text is UTF-8, so the "ä" takes two bytes. Backspace and Return send no text of their own
  // here; their key-downs add \b and \n, in the order the input came.
  EXPECT_EQ(Input::inputString(), "Kr\xC3\xA4\b\n");
  Step();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, ClipboardWithoutAWindowSystemStaysInTheProgram) {
  EXPECT_EQ(Input::clipboard(), "");
  Input::SetClipboard("level 12");
  EXPECT_EQ(Input::clipboard(), "level 12");
  // The clipboard text is part of the shared state, so a program start empties it.
  platform::SharedState::ProgramStart();
  EXPECT_EQ(Input::clipboard(), "");
}

TEST_F(InputTest, FeedingWithNothingPollingIsBoundedAndSaysSo) {
  // Without the system nothing drains the events, so the loop below runs into the queue's limit.
  engine->RemoveSystem(engine->GetSystem<platform::InputSystem>());
  for (int i = 0; i < 25000; ++i) Input::Feed({Type::PointerMove, {static_cast<float>(i), 0}});
  EXPECT_TRUE(testing_support::LogContains("nothing polls them"));
  engine->AddSystem(std::make_unique<platform::InputSystem>());
  // One frame of the new system works through the moves that were kept. Ending at 24999 shows that
  // the oldest events were dropped, not the latest.
  Step();
  EXPECT_EQ(Input::mousePosition().x, 24999.0f);  // the newest events are the ones kept
}

}  // namespace
