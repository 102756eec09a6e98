/*
 * Edits one line of UTF-8 text kept in text_, with caret_ as a byte offset into it. ProcessTyping
 * turns a frame's keys and typed characters into Insert, Backspace and DeleteForward, which end in
 * Changed to restart the blink, refresh the label and tell listeners. Focus is held by the
 * EventSystem, not here, so isFocused() asks it. Bytes are filtered into whole letters on the way
 * in, which lets the caret steps rely on finding letter starts.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/time/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_context.h"

namespace platform {
namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Steps over the lead byte and its continuation bytes: in "é" (two bytes), 0 goes to 2. At or past
// the end it stays at the size.
std::size_t Next(const std::string& s, std::size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

std::size_t Previous(const std::string& s, std::size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

std::size_t Letters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// Whole UTF-8 letters only. A byte that starts no letter (a stray
// continuation byte, a cut-off or malformed sequence) is dropped: it would
// ride along with the letter before it, uncounted by the limit.
std::string WholeLetters(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    // A sequence cut off by the end of the string counts as no letter.
    if (i + length > s.size()) length = 0;
    // Setting length to 0 also ends this loop, and the lead byte alone is then skipped, so reading
    // resumes at the very next byte.
    for (std::size_t k = 1; k < length; ++k)
      if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) length = 0;
    if (length == 0) {
      ++i;
      continue;
    }
    out.append(s, i, length);
    i += length;
  }
  return out;
}

}  // namespace

bool InputField::isFocused() const {
  EventSystem* es = EventSystem::current();
  return es && es->focusedField() == this;
}

void InputField::Awake() {
  Selectable::Awake();
  ShowText();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // isFocused() is true only when there is a current event system, so the pointer needs no second
  // check.
  if (isFocused()) EventSystem::current()->SetFocus(nullptr);
}

void InputField::SetText(const std::string& text) {
  if (text == text_) return;
  SetTextWithoutNotify(text);
  onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
  text_ = WholeLetters(text);
  // The limit counts letters but resize() needs bytes, so the cut is walked letter by letter. With
  // a limit of 3, "añbc" gives cuts 1, 3 and 4, and the first 4 bytes, "añb", stay.
  if (characterLimit > 0 && Letters(text_) > static_cast<std::size_t>(characterLimit)) {
    std::size_t cut = 0;
    for (int i = 0; i < characterLimit; ++i) cut = Next(text_, cut);
    text_.resize(cut);
  }
  caret_ = text_.size();
  ShowText();
}

void InputField::SetCaretPosition(std::size_t bytes) {
  bytes = std::min(bytes, text_.size());
  // An offset inside a letter moves back to its start, so in "é" 1 becomes 0. The end of the text
  // is a valid place and is left alone.
  while (bytes > 0 && bytes < text_.size() &&
         IsContinuation(static_cast<unsigned char>(text_[bytes])))
    --bytes;
  caret_ = bytes;
  blinkStart_ = Time::realtimeSinceStartup();
}

void InputField::ActivateInputField() {
  if (EventSystem* es = EventSystem::current(); es && IsInteractable()) es->SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (isFocused()) EventSystem::current()->SetFocus(nullptr);
}

void InputField::OnFocusGained() {
  caret_ = text_.size();
  blinkStart_ = Time::realtimeSinceStartup();
}

void InputField::OnFocusLost() {
  onEndEdit.Invoke(text_);
}

std::size_t InputField::LetterCount() const {
  return Letters(text_);
}

// Puts the typed or pasted text in at the caret as far as the limit has room; the rest is dropped.
// If nothing usable remains, listeners are not told.
void InputField::Insert(const std::string& typed) {
  const std::string utf8 = WholeLetters(typed);
  std::string add;
  // The limit may have been lowered below the present length; std::min then makes the room 0 where
  // the unsigned subtraction would wrap to a huge number. Without a limit the byte count serves,
  // since a letter takes at least one byte.
  std::size_t room = characterLimit > 0
                         ? static_cast<std::size_t>(characterLimit) -
                               std::min(LetterCount(), static_cast<std::size_t>(characterLimit))
                         : utf8.size();
  for (std::size_t i = 0; i < utf8.size() && room > 0;) {
    const std::size_t j = Next(utf8, i);
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // One line only: line breaks and tabs become spaces, other control codes go.
    if (c == '\n' || c == '\r' || c == '\t') {
      add += ' ';
      --room;
    } else if (c >= 0x20 && c != 0x7f) {
      add.append(utf8, i, j - i);
      --room;
    }
    i = j;
  }
  if (add.empty()) return;
  text_.insert(caret_, add);
  caret_ += add.size();
  Changed();
}

void InputField::Backspace() {
  if (caret_ == 0) return;
  // The caret stands at a letter start, so this range is one whole letter, however many bytes it
  // has.
  const std::size_t from = Previous(text_, caret_);
  text_.erase(from, caret_ - from);
  caret_ = from;
  Changed();
}

void InputField::DeleteForward() {
  if (caret_ >= text_.size()) return;
  text_.erase(caret_, Next(text_, caret_) - caret_);
  Changed();
}

void InputField::Changed() {
  blinkStart_ = Time::realtimeSinceStartup();
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::ProcessTyping() {
  if (!isFocused()) return;
  const bool ctrl = Input::GetKey("leftctrl") || Input::GetKey("rightctrl");
  const bool shift = Input::GetKey("leftshift") || Input::GetKey("rightshift");
  if ((ctrl && Input::GetKeyDown("v")) || (shift && Input::GetKeyDown("insert")))
    Insert(Input::clipboard());
  if (Input::GetKeyDown("delete")) DeleteForward();
  if (Input::GetKeyDown("left")) SetCaretPosition(Previous(text_, caret_));
  if (Input::GetKeyDown("right")) SetCaretPosition(Next(text_, caret_));
  if (Input::GetKeyDown("home")) SetCaretPosition(0);
  if (Input::GetKeyDown("end")) SetCaretPosition(text_.size());

  const std::string& typed = Input::inputString();
  std::string run;
  // Characters are gathered into a run and inserted before a Backspace or Return is handled, which
  // keeps the typed order: "ab\bc" inserts "ab", removes "b", then inserts "c".
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (c == '\b' || c == '\n') {
      Insert(run);
      run.clear();
      if (c == '\b') {
        Backspace();
      } else {
        DeactivateInputField();  // Return ends the edit
        // Whatever was typed after Return in the same frame is dropped.
        return;
      }
    } else {
      run += c;
    }
  }
  Insert(run);
  if (Input::GetKeyDown("escape")) DeactivateInputField();
}

void InputField::ShowText() {
  // Both the label and the placeholder are optional.
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->gameObject()->SetActive(text_.empty());
}

void InputField::DrawCaret(UiDrawContext& ctx, float alpha) {
  Text* t = textComponent.get();
  if (!t || !t->isActiveAndEnabled()) return;
  if (caretBlinkRate > 0.0f) {
    const float period = 1.0f / caretBlinkRate;
    // Measured from the last edit or caret move, so the caret is lit right after one. At 0.85
    // blinks a second the period is about 1.18 seconds, and the caret shows for the first 0.59 of
    // them.
    const float phase = std::fmod(Time::realtimeSinceStartup() - blinkStart_, period);
    if (phase > period * 0.5f) return;
  }
  Vector2 bottom;
  float height = 0.0f;
  if (!t->CaretOnScreen(caret_, bottom, height)) return;
  // Scaled to whole pixels but at least one: a width of 2 at scale 0.2 gives 0.4, which rounds to
  // 0 and is raised to 1.
  const float w =
      std::fmax(1.0f, std::round(caretWidth * std::fabs(t->transform()->lossyScale().x)));
  Color c = caretColor;
  c.a *= alpha;
  const Color32 col(c);
  const float x = std::round(bottom.x), y = std::round(bottom.y);
  ctx.AddConvex({{{x, y}, col, {}},
                 {{x + w, y}, col, {}},
                 {{x + w, y + height}, col, {}},
                 {{x, y + height}, col, {}}},
                nullptr);
}

}  // namespace platform
