#include "scenes/controls.h"

#include "content/pictures.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

using namespace platform;

GameObject* Icon(const std::string& name, Transform* parent, const UiPlace& place,
                 const std::string& icon) {
  Image* image = UiFactory::CreateImage(name, parent, place);
  image->sprite = Pictures::Get(icon);
  image->preserveAspect = true;
  image->gameObject()->AddComponent<Button>();
  return image->gameObject();
}

Text* Localize(Text* label, applyLocalization::TextType type) {
  label->gameObject()->AddComponent<applyLocalization>()->textType = type;
  return label;
}

void OnClick(GameObject* control, std::function<void()> fn) {
  control->GetComponent<Button>()->onClick.AddListener(std::move(fn));
}

void OnHold(GameObject* control, std::function<void()> down, std::function<void()> up) {
  auto* trigger = control->AddComponent<EventTrigger>();
  trigger->onPointerDown.AddListener([down](PointerEventData&) { down(); });
  if (up) trigger->onPointerUp.AddListener([up](PointerEventData&) { up(); });
}

}  // namespace game
