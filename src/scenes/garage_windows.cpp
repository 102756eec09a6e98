/*
 * Builds the save window and the garage window, puts their two icons on the toolbar and hands the
 * Save object what it works with: the preview, the name field, the save window, the list's content
 * and the entry template. The save icon calls Save::TakeImage, and the confirm button in the save
 * window calls Save::SaveAllCar; the garage icon just switches its window on. Entries are not
 * created here, only described by the template that Save receives.
 */
#include "scenes/garage_windows.h"

#include <functional>
#include <string>

#include "base/localization.h"
#include "base/names.h"
#include "content/pictures.h"
#include "garage/car_name.h"
#include "garage/garage_pictures.h"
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
#include "scenes/car_code_controls.h"
#include "scenes/controls.h"
#include "scenes/placements.h"
#include "shell/top_window.h"
#include "workshop/id.h"

namespace game {

using namespace platform;

namespace {

// One garage entry: the thumbnail keeps the picture's shape (about 1.87 to 1).
constexpr Vector2 kEntrySize{1040.0f, 200.0f};
constexpr Vector2 kThumbSize{GaragePictures::kShownWidth, GaragePictures::kShownHeight};

const Color kEntryColour(0.86f, 0.9f, 0.95f, 1.0f);

// The cross in a window's corner closes it.
void CloseButton(Transform* window, Vector2 panel) {
  GameObject* close = Icon("Close", window, Placements::WindowClose(panel), "icon_close");
  Bind(close, *window->gameObject(), &GameObject::SetActive, false);
  // The TopWindow is the one that Window added, so CloseButton may only be called on a window made
  // there.
  window->gameObject()->GetComponent<TopWindow>()->close = close->GetComponent<Button>();
}

// A window over the whole screen: the shade keeps presses off what lies
// under it, the panel in its middle holds the window's controls.
Transform* Window(const std::string& name, Transform& canvas, Vector2 panelSize,
                  const std::string& title) {
  Image* shade = UiFactory::CreateImage(name, &canvas, Placements::kStretch, kWindowShade);
  WindowLook(UiFactory::CreateImage("Panel", shade->transform(), {.size = panelSize}, kWindowPanel),
             kTitleBand, *shade->gameObject());
  Text* heading = UiFactory::CreateText(
      "Title", shade->transform(),
      {.position = Placements::WindowTitle(panelSize), .size = {600, 80}}, title, 52);
  heading->alignment = TextAnchor::MiddleCenter;
  heading->raycastTarget = false;
  shade->gameObject()->AddComponent<TopWindow>();
  shade->gameObject()->SetActive(false);
  return shade->transform();
}

void SaveWindow(Transform& canvas, Save& save) {
  const Vector2 panel{1000, 720};
  Transform* window = Window("SaveWindow", canvas, panel, Localization::Workshop::saveWindow);

  // 700 by 375 is about 1.87 to 1, the shape of the garage thumbnails; preserveAspect keeps a
  // picture of another shape from being stretched.
  Image* preview = UiFactory::CreateImage(
      "Screen", window, {.position = {0, 60}, .size = {700, 375}}, Color::white());
  preview->preserveAspect = true;
  preview->raycastTarget = false;

  InputField* field =
      UiFactory::CreateInputField("CarName", window, {.position = {-70, -240}, .size = {700, 96}},
                                  Localization::Save::placeHolder);
  field->characterLimit = CarName::kMaxLetters;

  // The press only calls SaveAllCar. Unlike the cross, this binding does not hide the window, so
  // closing it after a save is up to Save, which holds it as saveWindow.
  Bind(Icon("SaveConfirm", window, {.position = {370, -240}, .size = {120, 120}}, "icon_confirm"),
       save, &Save::SaveAllCar);
  CloseButton(window, panel);

  save.screenArea = preview;
  save.carName = field;
  save.saveWindow = window->gameObject();
}

// One entry of the garage list: its picture, its name, its number, and the
// button that takes it off the list.
Template Entry() {
  return {
      "SavedCar", [](GameObject& go) {
        go.layer = GameLayers::kUI;
        RectTransform::Of(&go)->Place({0.5f, 1}, {0.5f, 1}, {0, 0}, kEntrySize, {0.5f, 1});
        go.AddComponent<Image>()->color = kEntryColour;
        // The whole entry is a button. Its picture and name have raycasts off, so a press on them
        // falls through to it; the delete icon is a button of its own.
        go.AddComponent<Button>();
        savedCar* car = go.AddComponent<savedCar>();

        // Anchored at the left edge with its centre at 20 plus half the width, which leaves a
        // margin of 20 whatever the width: a thumbnail 300 wide would have its centre at 170.
        Image* screen = UiFactory::CreateImage(
            "Screen", go.transform(),
            {.anchor = {0, 0.5f}, .position = {20 + kThumbSize.x * 0.5f, 0}, .size = kThumbSize},
            Color::white());
        screen->preserveAspect = true;
        screen->raycastTarget = false;
        car->screen = screen;
        Text* name = UiFactory::CreateText(
            "Name", go.transform(),
            {.anchor = {0, 0.5f}, .position = {400, 0}, .size = {500, 120}, .pivot = {0, 0.5f}}, "",
            52);
        name->alignment = TextAnchor::MiddleLeft;
        // A long name runs on in one line past its box instead of wrapping to a second.
        name->horizontalOverflow = Text::HorizontalWrap::Overflow;
        name->raycastTarget = false;
        car->label = name;
        car->number =
            UiFactory::CreateObject("Id", go.transform(), {.anchor = {0, 0}, .size = {0, 0}})
                ->AddComponent<Id>();
        Bind(Icon("Delete", go.transform(),
                  {.anchor = {1, 0.5f}, .position = {-90, 0}, .size = {120, 120}}, "icon_delete"),
             *car, &savedCar::DeleteCar);
      }};
}

GameObject* GarageWindow(Transform& canvas, Save& save) {
  const Vector2 panel{1200, 940};
  Transform* window = Window("GarageWindow", canvas, panel, Localization::Workshop::garageWindow);

  // Entry -> content -> viewport -> list -> this window: a pressed entry
  // closes the window four levels above it.
  ScrollRect* list = UiFactory::CreateScrollView(
      "Cars", window, {.position = {0, -50}, .size = {1100, 740}}, {1100, 740});
  list->horizontal = false;
  list->gameObject()->AddComponent<GaragePictures>()->list = list;
  Transform* viewport = list->viewport->transform();
  // "empty", and under it how to fill the garage.
  Text* hint = UiFactory::CreateText("Empty", viewport, {.size = {900, 160}},
                                     std::string(Localization::Save::garageTutorialempty) + "\n" +
                                         Localization::Save::garageTutorialdesc,
                                     44, Color(0.3f, 0.3f, 0.3f, 1.0f));
  hint->alignment = TextAnchor::MiddleCenter;
  hint->raycastTarget = false;
  // Puts the hint behind the content in the viewport, so that entries draw over it.
  hint->transform()->SetAsFirstSibling();

  CloseButton(window, panel);

  save.content = list->content->transform();
  save.entry = Entry();
  CarCodeControls(*window, save, panel);
  return window->gameObject();
}

}  // namespace

GarageControls GarageWindows(Transform& canvas, Save& save, Transform& toolbar, int firstSlot) {
  GameObject* saveIcon = Icon("Save", &toolbar, Placements::ToolSlot(firstSlot), "icon_save");
  GameObject* garageIcon =
      Icon("Garage", &toolbar, Placements::ToolSlot(firstSlot + 1), "icon_garage");
  // The bar is widened to take the two icons as well: with firstSlot 3 they stand in slots 3 and
  // 4, and the width is that of 5 slots. A toolbar without a RectTransform keeps its width.
  if (auto* bar = toolbar.gameObject()->GetComponent<RectTransform>())
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                   Placements::ToolBarWidth(firstSlot + 2));

  Bind(saveIcon, save, &Save::TakeImage);
  // GarageWindow runs here, while the binding is made. Besides returning the window it sets
  // save.content and save.entry, so without this line Save would have no list to fill.
  Bind(garageIcon, *GarageWindow(canvas, save), &GameObject::SetActive, true);

  SaveWindow(canvas, save);
  save.canvas = canvas.gameObject();
  return {.save = saveIcon->GetComponent<Button>(), .garage = garageIcon->GetComponent<Button>()};
}

}  // namespace game
