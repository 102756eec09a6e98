#include "platform/input/input_system.h"

#include <set>

#include "platform/core/debug.h"
#include "platform/input/input_state.h"
#include "platform/input/scripted_input.h"
#include "platform/services/application.h"
#include "platform/time/time.h"

namespace platform {
namespace {

using input_detail::InputState;

// Keyboard axes: units per second towards the keys' direction and back to 0.
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;

float MoveTowards(float current, float target, float maxDelta) {
  if (current < target) return current + maxDelta >= target ? target : current + maxDelta;
  return current - maxDelta <= target ? target : current - maxDelta;
}

float SmoothAxis(float current, float raw, float dt) {
  if (raw == 0.0f) return MoveTowards(current, 0.0f, kAxisGravity * dt);
  if (current * raw < 0.0f) current = 0.0f;  // reversing starts from the middle
  return MoveTowards(current, raw, kAxisSensitivity * dt);
}

// Applies one frame's events. Each channel (the pointer, every key) makes at
// most one transition a frame; an event that would make a second one waits
// for the next frame, with everything after it on that channel, so a press
// and release inside one frame still read as a press, then a release. The
// pointer also holds back moves that follow its transition.
class FrameBuilder {
 public:
  explicit FrameBuilder(InputState& s) : s_(s) {}

  void Apply(const InputEvent& e) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
      case InputEvent::Type::PointerMove:
      case InputEvent::Type::PointerUp:
      case InputEvent::Type::PointerLeave:
        Pointer(e);
        break;
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::KeyUp:
        Key(e);
        break;
      case InputEvent::Type::Scroll:
        s_.scroll.y += e.scroll;
        break;
      case InputEvent::Type::Text:
        s_.text += e.text;
        break;
      case InputEvent::Type::AppFocus:
        Application::ReportFocus(e.on);
        break;
      case InputEvent::Type::AppPause:
        Application::ReportPause(e.on);
        break;
    }
  }

 private:
  void Pointer(const InputEvent& e) {
    if (pointerWaits_) {
      s_.carried.push_back(e);
      return;
    }
    // Once the pointer went down or up this frame, whatever follows waits for
    // the next frame: the press is reported where it happened, and a quick
    // click still reads as a press, then a release.
    if (pointerChanged_) {
      pointerWaits_ = true;
      s_.carried.push_back(e);
      return;
    }
    // The last position stays where the mouse left: only whether it still
    // points at the screen changes.
    s_.pointerOnScreen = e.type != InputEvent::Type::PointerLeave;
    if (!s_.pointerOnScreen) return;
    const bool down = e.type == InputEvent::Type::PointerDown;
    const bool up = e.type == InputEvent::Type::PointerUp;
    // A press while held or a release while up (an event lost outside the
    // window) changes nothing but the position.
    const bool transition = (down && !s_.pointerHeld) || (up && s_.pointerHeld);
    s_.pointer = e.position;
    if (!transition) return;
    pointerChanged_ = true;
    s_.pointerHeld = down;
    (down ? s_.pointerDown : s_.pointerUp) = true;
  }

  void Key(const InputEvent& e) {
    const std::string name = Input::NormalizeKeyName(e.key);
    if (name.empty()) {
      Debug::LogWarning("Input: a key event without a key name, ignored");
      return;
    }
    if (keysWaiting_.count(name)) {
      s_.carried.push_back(e);
      return;
    }
    const bool down = e.type == InputEvent::Type::KeyDown;
    const bool held = s_.keysHeld.count(name) > 0;
    if (down == held) return;  // auto-repeat, or a release we never saw pressed
    if (keysChanged_.count(name)) {
      keysWaiting_.insert(name);
      s_.carried.push_back(e);
      return;
    }
    keysChanged_.insert(name);
    if (down) {
      s_.keysHeld.insert(name);
      s_.keysDown.insert(name);
      if (name == "backspace") s_.text += '\b';
      if (name == "return" || name == "keypadenter") s_.text += '\n';
    } else {
      s_.keysHeld.erase(name);
      s_.keysUp.insert(name);
    }
  }

  InputState& s_;
  bool pointerChanged_ = false;
  bool pointerWaits_ = false;
  std::set<std::string> keysChanged_;
  std::set<std::string> keysWaiting_;
};

}  // namespace

void InputSystem::Poll() {
  InputState& s = input_detail::State();

  std::vector<InputEvent> events;
  events.swap(s.carried);
  for (InputEvent& e : ScriptedInput::Take()) events.push_back(std::move(e));
  for (InputEvent& e : s.fed) events.push_back(std::move(e));
  s.fed.clear();

  const Vector2 before = s.pointer;
  s.pointerDown = false;
  s.pointerUp = false;
  s.keysDown.clear();
  s.keysUp.clear();
  s.scroll = {};
  s.text.clear();

  FrameBuilder frame(s);
  for (const InputEvent& e : events) frame.Apply(e);

  s.pointerDelta = s.pointer - before;
  if (s.pointerDown) {
    s.touch = Touch{0, s.pointer, {}, TouchPhase::Began};
  } else if (s.pointerUp || s.pointerHeld) {
    s.touch.position = s.pointer;
    s.touch.deltaPosition = s.pointerDelta;
    const bool moved = s.pointerDelta.x != 0.0f || s.pointerDelta.y != 0.0f;
    s.touch.phase =
        s.pointerUp ? TouchPhase::Ended : (moved ? TouchPhase::Moved : TouchPhase::Stationary);
  }
  s.touchActive = s.pointerDown || s.pointerUp || s.pointerHeld;

  const float dt = Time::unscaledDeltaTime();
  s.horizontal = SmoothAxis(s.horizontal, Input::GetAxisRaw("Horizontal"), dt);
  s.vertical = SmoothAxis(s.vertical, Input::GetAxisRaw("Vertical"), dt);
}

}  // namespace platform
