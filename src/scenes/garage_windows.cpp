#include "scenes/garage_windows.h"

#include <algorithm>
#include <functional>
#include <string>

#include "garage/car_name.h"
#include "garage/saved_car.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/pictures.h"
#include "stroke/example_class.h"
#include "workshop/id.h"

namespace game {

using namespace platform;

namespace {

// The tool bar's icons stand 110 apart, 100 wide.
constexpr float kToolPitch = 110.0f;
constexpr float kToolSize = 100.0f;

// One garage entry: the thumbnail keeps the picture's shape (about 1.87 to 1).
constexpr Vector2 kEntrySize{1040.0f, 200.0f};
constexpr Vector2 kThumbSize{340.0f, 182.0f};

const Color kShade(0.0f, 0.0f, 0.0f, 0.45f);
const Color kPanel(0.97f, 0.97f, 0.97f, 1.0f);
const Color kEntryColour(0.86f, 0.9f, 0.95f, 1.0f);

UiPlace Stretch() {
  return {{0, 0}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {1, 1}};
}

// The simple pen draws on every press the interface does not hold it back
// from: a press on a tool bar icon switches it off before it sees the press,
// and it comes back from the frame after the release unless what the icon
// opened keeps it off.
void KeepPenOffWhilePressed(GameObject* control, Ref<Save> save) {
  OnHold(
      control,
      [] {
        if (ExampleClass::instance) ExampleClass::instance->SetEnabled(false);
      },
      [save] {
        if (save) save->PenOn();
      });
}

// The cross in a window's corner; closing brings the pen back (`activate`:
// also its object, which the garage window switches off).
void CloseButton(Transform* window, Vector2 panel, Ref<Save> save, bool activate) {
  GameObject* close =
      Icon("Close", window, {{0.5f, 0.5f}, {panel.x * 0.5f - 70, panel.y * 0.5f - 70}, {100, 100}},
           "icon_close");
  Ref<GameObject> shown(window->gameObject());
  OnClick(close, [save, shown, activate] {
    if (shown) shown->SetActive(false);
    if (save) save->PenOn(activate);
  });
}

// The place after the tool bar's last icon.
float NextToolX(const Transform& toolbar) {
  float x = kToolPitch * 0.5f;
  for (Transform* child : toolbar.children())
    if (auto* box = child->gameObject()->GetComponent<RectTransform>())
      x = std::max(x, box->anchoredPosition().x + kToolPitch);
  return x;
}

// A window over the whole screen: the shade keeps presses off what lies
// under it, the panel in its middle holds the window's controls.
Transform* Window(const std::string& name, Transform& canvas, Vector2 panelSize,
                  const std::string& title) {
  Image* shade = UiFactory::CreateImage(name, &canvas, Stretch(), kShade);
  UiFactory::CreateImage("Panel", shade->transform(), {{0.5f, 0.5f}, {0, 0}, panelSize}, kPanel);
  Text* heading =
      UiFactory::CreateText("Title", shade->transform(),
                            {{0.5f, 0.5f}, {0, panelSize.y * 0.5f - 60}, {600, 80}}, title, 52);
  heading->alignment = TextAnchor::MiddleCenter;
  heading->raycastTarget = false;
  shade->gameObject()->SetActive(false);
  return shade->transform();
}

void SaveWindow(Transform& canvas, Save& save) {
  Ref<Save> ref(&save);
  const Vector2 panel{1000, 720};
  Transform* window = Window("SaveWindow", canvas, panel, "Save car");

  Image* preview =
      UiFactory::CreateImage("Screen", window, {{0.5f, 0.5f}, {0, 60}, {700, 375}}, Color::white());
  preview->preserveAspect = true;
  preview->raycastTarget = false;

  InputField* field = UiFactory::CreateInputField(
      "CarName", window, {{0.5f, 0.5f}, {-70, -240}, {700, 96}}, "Name your car");
  field->characterLimit = CarName::kMaxLetters;

  GameObject* confirm =
      Icon("SaveConfirm", window, {{0.5f, 0.5f}, {370, -240}, {120, 120}}, "icon_confirm");
  OnClick(confirm, [ref] {
    if (ref) ref->SaveAllCar();
  });
  CloseButton(window, panel, ref, false);

  save.screenArea = preview;
  save.carName = field;
  save.saveWindow = window->gameObject();
}

// One entry of the garage list: its picture, its name, its number, and the
// button that takes it off the list.
Template Entry() {
  return {
      "SavedCar", [](GameObject& go) {
        go.layer = 5;
        RectTransform::Of(&go)->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, kEntrySize, {0.5f, 1});
        go.AddComponent<Image>()->color = kEntryColour;
        go.AddComponent<Button>();
        Ref<savedCar> car(go.AddComponent<savedCar>());

        Image* screen = UiFactory::CreateImage(
            "Screen", go.transform(), {{0, 0.5f}, {20 + kThumbSize.x * 0.5f, 0}, kThumbSize},
            Color::white());
        screen->preserveAspect = true;
        screen->raycastTarget = false;
        Text* name = UiFactory::CreateText("Name", go.transform(),
                                           {{0, 0.5f}, {400, 0}, {500, 120}, {0, 0.5f}}, "", 52);
        name->alignment = TextAnchor::MiddleLeft;
        name->horizontalOverflow = Text::HorizontalWrap::Overflow;
        name->raycastTarget = false;
        UiFactory::CreateObject("Id", go.transform(), {{0, 0}, {0, 0}, {0, 0}})->AddComponent<Id>();
        OnClick(Icon("Delete", go.transform(), {{1, 0.5f}, {-90, 0}, {120, 120}}, "icon_delete"),
                [car] {
                  if (car) car->DeleteCar();
                });
      }};
}

GameObject* GarageWindow(Transform& canvas, Save& save) {
  Ref<Save> ref(&save);
  const Vector2 panel{1200, 940};
  Transform* window = Window("GarageWindow", canvas, panel, "Garage");

  // Entry -> content -> viewport -> list -> this window: a pressed entry
  // closes the window four levels above it.
  ScrollRect* list = UiFactory::CreateScrollView(
      "Cars", window, {{0.5f, 0.5f}, {0, -50}, {1100, 740}}, {1100, 740});
  list->horizontal = false;
  Transform* viewport = list->viewport->transform();
  Text* hint = UiFactory::CreateText("Empty", viewport, {{0.5f, 0.5f}, {0, 0}, {900, 120}},
                                     "No cars saved yet", 44, Color(0.3f, 0.3f, 0.3f, 1.0f));
  hint->alignment = TextAnchor::MiddleCenter;
  hint->raycastTarget = false;
  hint->transform()->SetAsFirstSibling();

  CloseButton(window, panel, ref, true);

  save.content = list->content->transform();
  save.entry = Entry();
  return window->gameObject();
}

}  // namespace

void GarageWindows(Transform& canvas, Save& save, Transform& toolbar) {
  Ref<Save> ref(&save);
  float x = NextToolX(toolbar);
  GameObject* saveIcon =
      Icon("Save", &toolbar, {{0, 0.5f}, {x, 0}, {kToolSize, kToolSize}}, "icon_save");
  x += kToolPitch;
  GameObject* garageIcon =
      Icon("Garage", &toolbar, {{0, 0.5f}, {x, 0}, {kToolSize, kToolSize}}, "icon_garage");
  if (auto* bar = toolbar.gameObject()->GetComponent<RectTransform>())
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, x + kToolPitch * 0.5f);

  KeepPenOffWhilePressed(saveIcon, ref);
  OnClick(saveIcon, [ref] {
    if (ref) ref->TakeImage();
  });

  KeepPenOffWhilePressed(garageIcon, ref);
  // While the garage is open the car pen is away: an entry brings it back
  // with the car it loads, and so does closing the window.
  Ref<GameObject> garage(GarageWindow(canvas, save));
  OnClick(garageIcon, [garage] {
    if (garage) garage->SetActive(true);
    if (ExampleClass::instance) ExampleClass::instance->gameObject()->SetActive(false);
  });

  SaveWindow(canvas, save);
}

}  // namespace game
