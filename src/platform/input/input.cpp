/*
 * Answers game code's questions about the pointer, keys, axes and typed text from one InputState
 * shared by the whole program. Events go the other way: Feed appends them to that state's fed
 * list, and InputSystem::Poll later drains the list and rebuilds the values the getters read. Key
 * names pass through NormalizeKeyName both when Poll stores them and when a getter looks them up,
 * so differing spellings meet.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/input/input_state.h"

namespace platform {

namespace input_detail {

// Built on the first call, so static initialisers in other sources can use it whatever order they
// run in.
InputState& State() {
  static InputState s;
  return s;
}

namespace {
// The reset assigns into the existing object, so references obtained from State() stay valid.
const bool kRegistered = SharedState::Register("Input", [] { State() = InputState{}; });
}  // namespace

}  // namespace input_detail

namespace {

using input_detail::State;

// A window back-end that keeps feeding while nothing polls (no InputSystem
// installed) must not grow without end.
constexpr std::size_t kMaxFedEvents = 10000;

// Keys must already be in canonical form, since they are compared with keysHeld unchanged: "left"
// can match, "LeftArrow" cannot.
bool HeldAny(std::initializer_list<const char*> keys) {
  const auto& held = State().keysHeld;
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return held.count(k) > 0; });
}

// Opposite keys cancel: with "left" and "d" both held the result is 1 - 1 = 0. Two held keys for
// one direction count once.
float KeyAxis(std::initializer_list<const char*> negative,
              std::initializer_list<const char*> positive) {
  return (HeldAny(positive) ? 1.0f : 0.0f) - (HeldAny(negative) ? 1.0f : 0.0f);
}

enum class Axis { Horizontal, Vertical, MouseX, MouseY, Scroll, Unknown };

Axis ParseAxis(std::string_view name) {
  if (name == "Horizontal") return Axis::Horizontal;
  if (name == "Vertical") return Axis::Vertical;
  if (name == "Mouse X") return Axis::MouseX;
  if (name == "Mouse Y") return Axis::MouseY;
  if (name == "Mouse ScrollWheel") return Axis::Scroll;
  return Axis::Unknown;
}

void LogUnknownAxis(std::string_view name) {
  // Once per name: a behaviour asking every frame would flood the log.
  static std::set<std::string, std::less<>> logged;
  if (logged.insert(std::string(name)).second)
    Debug::LogError("Input: no axis named '" + std::string(name) + "'");
}

}  // namespace

int Input::touchCount() {
  return State().touchActive ? 1 : 0;
}

Touch Input::GetTouch(int index) {
  if (index == 0 && State().touchActive) return State().touch;
  Debug::LogError("Input::GetTouch(" + std::to_string(index) + "): there are only " +
                  std::to_string(touchCount()) + " touches");
  Touch none;
  none.fingerId = -1;
  none.phase = TouchPhase::Canceled;
  return none;
}

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && State().pointerDown;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && State().pointerHeld;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && State().pointerUp;
}
Vector3 Input::mousePosition() {
  return {State().pointer.x, State().pointer.y, 0.0f};
}
bool Input::pointerOnScreen() {
  return State().pointerOnScreen;
}
Vector2 Input::mouseScrollDelta() {
  return State().scroll;
}

float Input::GetAxis(std::string_view axis) {
  switch (ParseAxis(axis)) {
    case Axis::Horizontal:
      return State().horizontal;
    case Axis::Vertical:
      return State().vertical;
    case Axis::Unknown:
      LogUnknownAxis(axis);
      return 0.0f;
    default:
      return GetAxisRaw(axis);
  }
}

// Poll calls this after applying the frame's events to get the target for its smoothing, so the
// key axes must come from keysHeld and not from the smoothed values.
float Input::GetAxisRaw(std::string_view axis) {
  switch (ParseAxis(axis)) {
    case Axis::Horizontal:
      return KeyAxis({"left", "a"}, {"right", "d"});
    case Axis::Vertical:
      return KeyAxis({"down", "s"}, {"up", "w"});
    case Axis::MouseX:
      return State().pointerDelta.x;
    case Axis::MouseY:
      return State().pointerDelta.y;
    case Axis::Scroll:
      return State().scroll.y;
    case Axis::Unknown:
      break;
  }
  LogUnknownAxis(axis);
  return 0.0f;
}

bool Input::GetKeyDown(std::string_view name) {
  return State().keysDown.count(NormalizeKeyName(name)) > 0;
}
bool Input::GetKey(std::string_view name) {
  return State().keysHeld.count(NormalizeKeyName(name)) > 0;
}
bool Input::GetKeyUp(std::string_view name) {
  return State().keysUp.count(NormalizeKeyName(name)) > 0;
}
bool Input::anyKey() {
  return !State().keysHeld.empty() || State().pointerHeld;
}
bool Input::anyKeyDown() {
  return !State().keysDown.empty() || State().pointerDown;
}

// Refers to the live string, which the next Poll clears and refills; copy it to keep the text
// longer.
const std::string& Input::inputString() {
  return State().text;
}

std::string Input::clipboard() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    if (SDL_HasClipboardText() != SDL_TRUE) return {};
    // SDL allocates this buffer, so it is copied before SDL_free releases it.
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  return State().clipboard;
}

void Input::SetClipboard(const std::string& text) {
  State().clipboard = text;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) != 0)
    Debug::LogWarning(std::string("Input: cannot set the clipboard: ") + SDL_GetError());
}

void Input::Feed(const InputEvent& e) {
  auto& s = State();
  // Dropping half at once keeps the costly shift of the vector rare: at 10000 events the oldest
  // 5000 go, the new one makes 5001, and 4999 more fit before the next cut.
  if (s.fed.size() >= kMaxFedEvents) {
    if (!s.fedOverflowLogged)
      Debug::LogWarning(
          "Input: events arrive but nothing polls them (no InputSystem?); "
          "dropping the oldest");
    s.fedOverflowLogged = true;
    s.fed.erase(s.fed.begin(), s.fed.begin() + static_cast<std::ptrdiff_t>(kMaxFedEvents / 2));
  }
  s.fed.push_back(e);
}

std::string Input::NormalizeKeyName(std::string_view name) {
  std::string n;
  n.reserve(name.size());
  // "Left_Arrow" becomes "leftarrow" here and "left" below. The unsigned cast matters because
  // std::tolower is undefined for the negative values a plain char can hold.
  for (char c : name)
    if (c != ' ' && c != '_')
      n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // Names game code is used to, mapped to the names the window system reports.
  static const std::pair<const char*, const char*> kAliases[] = {
      {"leftarrow", "left"}, {"rightarrow", "right"}, {"uparrow", "up"},    {"downarrow", "down"},
      {"esc", "escape"},     {"back", "escape"},      {"acback", "escape"}, {"enter", "return"},
  };
  // Only a whole name matches, so "back" gives "escape" while "backspace" stays as it is.
  for (const auto& [alias, canonical] : kAliases)
    if (n == alias) return canonical;
  return n;
}

}  // namespace platform
