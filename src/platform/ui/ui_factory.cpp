/*
 * Builds each control as a small tree of game objects, then adds the main component and points it
 * at the parts it drives. Apart from the canvas, which is made without a parent, objects go
 * through CreateObject for their parent, layer and anchors. Parents are made before children, and
 * siblings from back to front, because the interface draws children in order. Components get their
 * references before the calls that set their first state.
 */
#include "platform/ui/ui_factory.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

const Color kTrack{0.82f, 0.82f, 0.82f, 1.0f};
const Color kFill{0.30f, 0.62f, 0.95f, 1.0f};

// The inset is the total taken off each axis, half from each side because the pivot is central. An
// inset of {20, 8} in a 300 by 60 parent leaves 280 by 52, with 10 free at the left and right.
UiPlace Stretch(Vector2 lo = {0, 0}, Vector2 hi = {1, 1}, Vector2 inset = {0, 0}) {
  return {lo, {0, 0}, {-inset.x, -inset.y}, {0.5f, 0.5f}, hi};
}

}  // namespace

GameObject* UiFactory::CreateObject(const std::string& name, Transform* parent, const UiPlace& p) {
  GameObject* go = GameObject::Create(name, parent);
  go->layer = 5;
  RectTransform* rt = RectTransform::Of(go);
  // A negative x marks anchorMax as not given, and both anchors then coincide. Zero has to count
  // as given: the slider's fill and handle use an anchorMax of {0, 1}.
  const Vector2 hi = p.anchorMax.x < 0.0f ? p.anchor : p.anchorMax;
  rt->Place(p.anchor, hi, p.position, p.size, p.pivot);
  return go;
}

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder) {
  GameObject* go = GameObject::Create(name);
  go->layer = 5;
  // Called for its effect on the object; the result is not needed here.
  RectTransform::Of(go);
  auto* c = go->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, const UiPlace& place,
                              Color color) {
  auto* img = CreateObject(name, parent, place)->AddComponent<Image>();
  img->color = color;
  return img;
}

Text* UiFactory::CreateText(const std::string& name, Transform* parent, const UiPlace& place,
                            const std::string& text, int fontSize, Color color) {
  auto* t = CreateObject(name, parent, place)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const UiPlace& place,
                                const std::string& label, Color color) {
  return CreateLabelledButton(name, parent, place, label, color).button;
}

UiFactory::LabelledButton UiFactory::CreateLabelledButton(const std::string& name,
                                                          Transform* parent, const UiPlace& place,
                                                          const std::string& label, Color color) {
  // Image and button share one object, and the button's target graphic is that background, not the
  // label.
  Image* img = CreateImage(name, parent, place, color);
  auto* b = img->gameObject()->AddComponent<Button>();
  b->targetGraphic = img;
  // Stretched over the whole button, so the centred label follows the button's size while its font
  // size stays at 28.
  Text* t = CreateText("Text", img->transform(), Stretch(), label, 28, Color::black());
  t->alignment = TextAnchor::MiddleCenter;
  return {.button = b, .label = t};
}

Slider* UiFactory::CreateSlider(const std::string& name, Transform* parent, const UiPlace& place) {
  GameObject* go = CreateObject(name, parent, place);
  // Serves as the handle's width and as the slide area's inset, so place.size.y has to be the real
  // height, not a difference from a stretched parent.
  const float h = place.size.y;
  // Covers the middle half of the height: 20 of 40 pixels. Made first so that fill and handle are
  // drawn over it.
  CreateImage("Background", go->transform(), Stretch({0, 0.25f}, {1, 0.75f}), kTrack);
  GameObject* fillArea =
      CreateObject("Fill Area", go->transform(), Stretch({0, 0.25f}, {1, 0.75f}));
  // Both anchors sit at the left edge and the size is zero, so the fill starts with no width.
  Image* fill = CreateImage("Fill", fillArea->transform(), Stretch({0, 0}, {0, 1}), kFill);
  // The handle's centre travels the whole track, so its area is inset by half a handle.
  GameObject* handleArea =
      CreateObject("Handle Slide Area", go->transform(), Stretch({0, 0}, {1, 1}, {h, 0}));
  // As wide as the slider is high, and stretched to that height, so it is square. On a 200 by 20
  // slider the area runs from 10 to 190, and a handle centred on either end just touches the
  // slider's edge.
  Image* handle = CreateImage("Handle", handleArea->transform(),
                              {{0, 0}, {0, 0}, {h, 0}, {0.5f, 0.5f}, {0, 1}}, Color::white());
  auto* s = go->AddComponent<Slider>();
  s->fillRect = RectTransform::Of(fill->gameObject());
  s->handleRect = RectTransform::Of(handle->gameObject());
  s->targetGraphic = handle;
  // Needs the fill and handle references set above.
  s->UpdateVisuals();
  return s;
}

InputField* UiFactory::CreateInputField(const std::string& name, Transform* parent,
                                        const UiPlace& place, const std::string& placeholder) {
  Image* bg = CreateImage(name, parent, place, Color::white());
  // Half the field's height, cut to a whole number: 45 gives 22.
  const int size = static_cast<int>(place.size.y * 0.5f);
  Text* text = CreateText("Text", bg->transform(), Stretch({0, 0}, {1, 1}, {20, 8}), "", size,
                          Color::black());
  text->alignment = TextAnchor::MiddleLeft;
  // Keeps a long entry on one line instead of wrapping it.
  text->horizontalOverflow = Text::HorizontalWrap::Overflow;
  // Same rectangle, size and alignment as the text, so the hint stands exactly where typing will
  // appear.
  Text* hint = CreateText("Placeholder", bg->transform(), Stretch({0, 0}, {1, 1}, {20, 8}),
                          placeholder, size, Color(0.2f, 0.2f, 0.2f, 0.5f));
  hint->alignment = TextAnchor::MiddleLeft;
  auto* f = bg->gameObject()->AddComponent<InputField>();
  f->targetGraphic = bg;
  f->textComponent = text;
  f->placeholder = hint;
  // Comes after the wiring, so the field already knows its text and hint when it takes its first
  // value.
  f->SetTextWithoutNotify("");
  return f;
}

Dropdown* UiFactory::CreateDropdown(const std::string& name, Transform* parent,
                                    const UiPlace& place, const std::vector<std::string>& options) {
  Image* bg = CreateImage(name, parent, place, Color::white());
  Text* label = CreateText("Label", bg->transform(), Stretch({0, 0}, {1, 1}, {20, 0}), "",
                           static_cast<int>(place.size.y * 0.5f), Color::black());
  label->alignment = TextAnchor::MiddleLeft;
  auto* d = bg->gameObject()->AddComponent<Dropdown>();
  d->targetGraphic = bg;
  d->captionText = label;
  // Added once the caption is set, so the dropdown has its label by then.
  d->AddOptions(options);
  return d;
}

ScrollRect* UiFactory::CreateScrollView(const std::string& name, Transform* parent,
                                        const UiPlace& place, Vector2 contentSize) {
  Image* bg = CreateImage(name, parent, place, Color(1, 1, 1, 0.4f));
  GameObject* viewport = CreateObject("Viewport", bg->transform(), Stretch());
  // The mask sits on the viewport, so it cuts the content below it but not the background above
  // it.
  viewport->AddComponent<RectMask2D>();
  // Anchor and pivot are both the upper left corner and no stretch is given, so a larger
  // contentSize reaches further right and down.
  GameObject* content =
      CreateObject("Content", viewport->transform(), {{0, 1}, {0, 0}, contentSize, {0, 1}});
  auto* s = bg->gameObject()->AddComponent<ScrollRect>();
  s->viewport = RectTransform::Of(viewport);
  s->content = RectTransform::Of(content);
  return s;
}

}  // namespace platform
