/*
 * Keeps a chosen index into the options and shows its text in the caption. Show builds a blocker
 * and a list of buttons under the root canvas; picking an item goes through SetValue and then
 * Hide, while pressing the blocker only hides. The list is built afresh on each Show, so options
 * changed while it is open appear only the next time.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace platform {

void Dropdown::SetValue(int v) {
  const int before = value_;
  SetValueWithoutNotify(v);
  // Compares after clamping: with three options and value 2, SetValue(9) ends at 2 again and
  // notifies nobody.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
  const int last = static_cast<int>(options.size()) - 1;
  value_ = last < 0 ? 0 : std::clamp(v, 0, last);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

// Options can be edited directly, which may leave value_ past the end; the caption is then blank
// instead of reading out of range.
void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.get())
    t->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                  ? options[static_cast<std::size_t>(value_)]
                  : "";
}

void Dropdown::Awake() {
  Selectable::Awake();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list hangs under the root canvas, not under this control, so it would stay on screen when
  // the control is disabled.
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (isExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Show() {
  if (isExpanded() || options.empty()) return;
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (!canvas) return;
  // Under the outermost canvas the blocker can span the whole interface, not just a nested canvas.
  canvas = canvas->rootCanvas();
  Transform* top = canvas->transform();
  RectTransform* own = RectTransform::Of(gameObject());

  // A see-through sheet over the whole canvas closes the list when pressed
  // anywhere but on an item.
  Image* blocker = UiFactory::CreateImage("Blocker", top, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}},
                                          Color::clear());
  blocker->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
  blocker_ = blocker->gameObject();

  // The list hangs below the control, as wide as it is.
  const Vector2 size = own->size();
  const float height = itemHeight * static_cast<float>(options.size());
  Image* list = UiFactory::CreateImage("Dropdown List", top,
                                       {{0.5f, 0.5f}, {0, 0}, {size.x, height}, {0, 1}}, listColor);
  list_ = list->gameObject();
  Vector3 corners[4];
  own->GetWorldCorners(corners);
  list->transform()->SetPosition(corners[0]);  // its top left on the control's bottom left
  list->transform()->SetLocalScale(Vector3::one());
  for (std::size_t i = 0; i < options.size(); ++i) {
    const int index = static_cast<int>(i);
    // Each item sits one itemHeight lower than the last: at a height of 30, item 2 starts at -60.
    UiPlace place{
        {0, 1}, {0, -itemHeight * static_cast<float>(i)}, {0, itemHeight}, {0, 1}, {1, 1}};
    Button* item =
        UiFactory::CreateButton("Item " + std::to_string(i) + ": " + options[i], list->transform(),
                                place, options[i], index == value_ ? selectedItemColor : listColor);
    if (Text* label = item->gameObject()->GetComponentInChildren<Text>()) {
      label->fontSize = itemFontSize;
      label->alignment = TextAnchor::MiddleLeft;
      RectTransform::Of(label->gameObject())->Place({0, 0}, {1, 1}, {0, 0}, {-20, 0});
    }
    // The index is captured by value, as the loop has moved on by the time of a click. Listeners
    // of onValueChanged run before the list is hidden.
    item->onClick.AddListener([this, index] {
      SetValue(index);
      Hide();
    });
  }
}

void Dropdown::Hide() {
  // Either object may already be gone, so each is checked by itself. Switching it off first takes
  // it out of use at once, whenever Destroy takes effect.
  if (GameObject* l = list_.get()) {
    l->SetActive(false);
    Destroy(l);
  }
  if (GameObject* b = blocker_.get()) {
    b->SetActive(false);
    Destroy(b);
  }
  list_ = nullptr;
  blocker_ = nullptr;
}

void Dropdown::DumpFields(nlohmann::json& out) const {
  out["value"] = value_;
}

}  // namespace platform
