#pragma once
// A choice among options: it shows the chosen option, and a click opens a
// list of them over everything else on the canvas. Picking one sets the
// value and closes the list; a press anywhere outside closes it too.
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace platform {

class GameObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  std::vector<std::string> options;
  Ref<Text> captionText;
  UiEvent<int> onValueChanged;
  // The opened list's look, in canvas units.
  float itemHeight = 40.0f;
  int itemFontSize = 24;
  Color listColor = Color::white();
  Color selectedItemColor{0.78f, 0.86f, 1.0f, 1.0f};

  int value() const { return value_; }
  // Held within the options; listeners hear a change.
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  void AddOptions(const std::vector<std::string>& more);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(list_); }
  GameObject* list() const { return list_.get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  std::string TypeName() const override { return "Dropdown"; }
  void Awake() override;
  void OnDisable() override;
  void DumpFields(nlohmann::json& out) const override;

 private:
  int value_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace platform
