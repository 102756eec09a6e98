/*
 * Makes and dresses interface parts for the scenes, then ties presses on them to plain callbacks.
 * The dressing functions change the object they are given and return it, so calls can be chained
 * around a creation. Icon puts on the Button that OnClick later looks up without a check, while
 * OnHold brings its own EventTrigger and needs no Button.
 */
#include "scenes/controls.h"

#include "content/pictures.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/show_fade.h"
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

Image* WindowLook(Image* panel, float band, GameObject& window) {
  // Rounded as far as the tool bar's round buttons suggest, the shadow
  // falling a little below, as from a light above the screen.
  constexpr float kCorner = 36.0f, kShadow = 22.0f, kDrop = 8.0f;
  panel->cornerRadius = kCorner;
  panel->shadowSize = kShadow;
  panel->shadowDrop = kDrop;
  if (band > 0.0f) {
    // Anchors from 0 to 1 with no extra width make the strip follow the panel's width; with the
    // pivot on its top edge, a band of 112 reaches 112 down from the panel's top.
    Image* strip = UiFactory::CreateImage(
        "TitleBand", panel->transform(),
        {.anchor = {0, 1}, .size = {0, band}, .pivot = {0.5f, 1}, .anchorMax = {1, 1}},
        kWindowBand);
    strip->cornerRadius = kCorner;
    strip->roundedCorners = Image::TopLeft | Image::TopRight;
    strip->raycastTarget = false;
    strip->transform()->SetSiblingIndex(0);
  }
  // One fade per window, even if it is dressed again or came with its own.
  if (!window.GetComponent<ShowFade>()) window.AddComponent<ShowFade>();
  return panel;
}

Text* Readable(Text* label) {
  auto* rim = label->gameObject()->AddComponent<Outline>();
  rim->effectColor = Color(1.0f, 1.0f, 1.0f, 0.7f);
  rim->effectDistance = {2.0f, -2.0f};
  return label;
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
  // BindPress passes no release callback; calling an empty std::function would throw, so no
  // listener is added for it.
  if (up) trigger->onPointerUp.AddListener([up](PointerEventData&) { up(); });
}

}  // namespace game
