#pragma once
// A one-line text box. It takes the keyboard focus when pressed and keeps
// it until the pointer goes down elsewhere, Return or Escape is pressed, or
// the field is switched off; while focused it takes the text typed each
// frame (Backspace and Delete remove a letter, the arrows, Home and End move
// the caret, Ctrl+V or Shift+Insert paste). The frame's keys are the field's
// (EventSystem::keyboardTaken): Escape only lets go of the focus.
#include <string>

#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class Text;
class UiDrawContext;

class InputField : public Selectable {
 public:
  // The label that shows the text, and what shows while the text is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // Letters at most; 0 for no limit.
  int characterLimit = 0;
  Color caretColor{0.196f, 0.196f, 0.196f, 1.0f};
  float caretWidth = 2.0f;       // canvas units
  float caretBlinkRate = 0.85f;  // blinks a second; 0 keeps it lit

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  bool isFocused() const;
  // Caret as a byte offset into text, always at the start of a letter.
  std::size_t caretPosition() const { return caret_; }
  void SetCaretPosition(std::size_t bytes);

  void ActivateInputField();
  void DeactivateInputField();

  // Called by the event system: this frame's typing, while focused.
  void ProcessTyping();
  void OnFocusGained();
  void OnFocusLost();
  void DrawCaret(UiDrawContext& ctx, float alpha);

  std::string TypeName() const override { return "InputField"; }
  void Awake() override;
  void OnDisable() override;

 private:
  void Insert(const std::string& typed);
  void Backspace();
  void DeleteForward();
  void Changed();
  void ShowText();
  std::size_t LetterCount() const;

  std::string text_;
  std::size_t caret_ = 0;
  float blinkStart_ = 0.0f;
};

}  // namespace platform
