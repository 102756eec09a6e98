/*
 * Queues scripted input events for InputSystem::Poll, which takes them once a frame and applies
 * them ahead of those the window back-end fed. The helpers build an event and pass it to Push,
 * which also tracks the pointer position, so that events given no position can carry it.
 */
#include "platform/input/scripted_input.h"

#include "platform/core/shared_state.h"

namespace platform {
namespace {

struct State {
  std::vector<InputEvent> queue;
  Vector2 pointer;
};

State& S() {
  static State s;
  return s;
}

const bool kRegistered = SharedState::Register("ScriptedInput", [] { S() = State{}; });

}  // namespace

// A release takes the tracked position whatever the caller put in the event: after a press at (10,
// 20) it reports (10, 20).
void ScriptedInput::Push(InputEvent e) {
  if (e.type == InputEvent::Type::PointerDown || e.type == InputEvent::Type::PointerMove)
    S().pointer = e.position;
  if (e.type == InputEvent::Type::PointerUp) e.position = S().pointer;
  S().queue.push_back(std::move(e));
}

void ScriptedInput::PointerDown(Vector2 p) {
  Push({InputEvent::Type::PointerDown, p});
}
void ScriptedInput::PointerMove(Vector2 p) {
  Push({InputEvent::Type::PointerMove, p});
}
void ScriptedInput::PointerUp() {
  Push({InputEvent::Type::PointerUp, S().pointer});
}

// If the key was up, Poll applies the press and carries the release into the next frame, so
// GetKeyDown and GetKeyUp each see it.
void ScriptedInput::Key(const std::string& name) {
  KeyDown(name);
  KeyUp(name);
}
void ScriptedInput::KeyDown(const std::string& name) {
  Push({InputEvent::Type::KeyDown, S().pointer, name});
}
void ScriptedInput::KeyUp(const std::string& name) {
  Push({InputEvent::Type::KeyUp, S().pointer, name});
}

void ScriptedInput::Scroll(float dy) {
  InputEvent e{InputEvent::Type::Scroll, S().pointer};
  e.scroll = dy;
  Push(e);
}

void ScriptedInput::Text(const std::string& utf8) {
  InputEvent e{InputEvent::Type::Text, S().pointer};
  e.text = utf8;
  Push(e);
}

void ScriptedInput::ApplicationFocus(bool focused) {
  InputEvent e{InputEvent::Type::AppFocus, S().pointer};
  e.on = focused;
  Push(e);
}

void ScriptedInput::ApplicationPause(bool paused) {
  InputEvent e{InputEvent::Type::AppPause, S().pointer};
  e.on = paused;
  Push(e);
}

std::vector<InputEvent> ScriptedInput::Take() {
  std::vector<InputEvent> out;
  out.swap(S().queue);
  return out;
}

// The pointer position stays, so a later PointerUp still reports it.
void ScriptedInput::Clear() {
  S().queue.clear();
}
bool ScriptedInput::empty() {
  return S().queue.empty();
}
Vector2 ScriptedInput::pointer() {
  return S().pointer;
}

}  // namespace platform
