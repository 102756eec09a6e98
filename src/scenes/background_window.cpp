#include "scenes/background_window.h"

#include <string>

#include "base/apply_localization.h"
#include "base/localization.h"
#include "base/stored_preferences.h"
#include "content/background_material.h"
#include "levels/back_activ.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/outline.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/level_parts.h"
#include "scenes/placements.h"
#include "shell/top_window.h"

namespace game {

using namespace platform;
using TT = applyLocalization::TextType;

namespace {

const Color kSubmit(0.25f, 0.62f, 0.3f, 1.0f);
// The panel takes most of the screen whatever its shape, as the picker,
// placed by its share of the screen, must stand inside it, under the title.
constexpr UiPlace kPanelPlace{
    .anchor = {0.06f, 0.12f}, .size = {0, 0}, .anchorMax = {0.94f, 0.95f}};
// The custom picture's column, from the panel's top right; the picker stands left.
constexpr float kCustomX = -480.0f;
constexpr UiPlace Custom(float x, float y, Vector2 size) {
  return {.anchor = {1, 1}, .position = {kCustomX + x, y}, .size = size};
}
// Four lines of an address fit in the field.
constexpr int kAddressFont = 30;
// The column of window buttons: missions and rewards stand above.
constexpr int kButtonSlot = 2;
// The picture drifts with the view at about half its speed (a 10 unit repeat,
// 60 frames a second), the other way round from the world, so it seems far
// behind the road.
constexpr int kScrollDivisor = -1200;

Text* Caption(const std::string& name, Transform* parent, const UiPlace& place, int size, TT type) {
  Text* text = UiFactory::CreateText(name, parent, place, "", size);
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return Localize(text, type);
}

GameObject* TextButton(const std::string& name, Transform* parent, const UiPlace& place, TT type,
                       Color colour = Color::white()) {
  const auto [button, label] = UiFactory::CreateLabelledButton(name, parent, place, "", colour);
  Localize(label, type);
  return button->gameObject();
}

// A window over the background window: a title, a message and "OK", which
// closes it.
GameObject* Notice(const std::string& name, Transform* parent, bool titled, TT text) {
  Image* shade = UiFactory::CreateImage(name, parent, Placements::kStretch, kWindowShade);
  Image* box = WindowLook(
      UiFactory::CreateImage("Panel", shade->transform(), {.size = {1000, 460}}, kWindowPanel),
      titled ? 110 : 0, *shade->gameObject());
  if (titled)
    Caption("Title", box->transform(), {.position = {0, 170}, .size = {900, 70}}, 52,
            TT::BackgroundChange_error);
  Caption("Text", box->transform(), {.position = {0, titled ? 30.0f : 50.0f}, .size = {900, 200}},
          34, text);
  GameObject* ok = TextButton("OK", box->transform(), {.position = {0, -160}, .size = {240, 90}},
                              TT::BackgroundChange_ok);
  Bind(ok, *shade->gameObject(), &GameObject::SetActive, false);
  shade->gameObject()->SetActive(false);
  return shade->gameObject();
}

Slider* Channel(const std::string& name, Transform* parent, float y) {
  Text* letter = UiFactory::CreateText(name + "Label", parent,
                                       {.anchor = {0, 1}, .position = {40, y}, .size = {60, 60}},
                                       name.substr(0, 1), 36);
  letter->alignment = TextAnchor::MiddleCenter;
  return UiFactory::CreateSlider(name, parent,
                                 {.anchor = {0, 1}, .position = {290, y}, .size = {400, 44}});
}

// The picker: its heading, a slider per channel, the colour they make,
// "Apply" and "Default Color"; and in its place until it is bought, its
// price and "buy".
BackgroundColorPicker* Picker(Transform* window, Shop& shop) {
  auto* picker = window->gameObject()->AddComponent<BackgroundColorPicker>();
  GameObject* panel = UiFactory::CreateObject("ColorPicker", window, {.size = {620, 560}});
  Transform* p = panel->transform();
  Caption("Title", p, {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {600, 70}}, 44,
          TT::BackgroundChange_backgroundColor);
  picker->red = Channel("Red", p, -130);
  picker->green = Channel("Green", p, -200);
  picker->blue = Channel("Blue", p, -270);
  picker->alpha = Channel("Alpha", p, -340);
  Image* swatch = UiFactory::CreateImage(
      "Swatch", p, {.anchor = {0, 1}, .position = {560, -235}, .size = {90, 250}});
  swatch->raycastTarget = false;
  // A pale colour still shows its edge on the pale panel.
  auto* edge = swatch->gameObject()->AddComponent<Outline>();
  edge->effectColor = Color(0.2f, 0.2f, 0.25f, 0.8f);
  edge->effectDistance = {2.0f, -2.0f};
  picker->swatch = swatch;
  Bind(UiFactory::CreateButton("Apply", p,
                               {.anchor = {0, 1}, .position = {150, -450}, .size = {240, 90}},
                               Localization::Workshop::applyColour, kSubmit)
           ->gameObject(),
       *picker, &BackgroundColorPicker::Apply);
  Bind(TextButton("Default", p, {.anchor = {0, 1}, .position = {430, -450}, .size = {280, 90}},
                  TT::BackgroundChange_defaultColor),
       *picker, &BackgroundColorPicker::Default);
  picker->panel = RectTransform::Of(panel);

  GameObject* locked =
      UiFactory::CreateObject("ColorLocked", window, {.anchor = {0.3f, 0.5f}, .size = {560, 400}});
  Caption("Title", locked->transform(), {.position = {0, 130}, .size = {560, 70}}, 44,
          TT::BackgroundChange_backgroundColor);
  Icon("Lock", locked->transform(), {.position = {-90, 10}, .size = {110, 110}}, "icon_lock");
  Text* price =
      UiFactory::CreateText("Price", locked->transform(), {.position = {60, 10}, .size = {200, 80}},
                            std::to_string(Shop::kExtraPrice), 48);
  price->alignment = TextAnchor::MiddleCenter;
  Bind(TextButton("Buy", locked->transform(), {.position = {0, -120}, .size = {240, 90}},
                  TT::BackgroundChange_buyButton, kSubmit),
       shop, &Shop::BuyAnotherItem, Shop::kExtraPrice, std::string(StoredPreferences::kBackground),
       0);
  picker->locked = locked;
  return picker;
}

// The explanation: how to find a picture that fits, and "OK".
GameObject* Help(Transform* window) {
  Image* shade = UiFactory::CreateImage("Help", window, Placements::kStretch, kWindowShade);
  Image* box = WindowLook(
      UiFactory::CreateImage("Panel", shade->transform(), {.size = {1300, 640}}, kWindowPanel), 120,
      *shade->gameObject());
  Caption("Title", box->transform(), {.position = {0, 250}, .size = {1000, 70}}, 52,
          TT::BackgroundChange_explanation);
  Text* help = Caption("Text", box->transform(), {.position = {0, 20}, .size = {1180, 360}}, 34,
                       TT::BackgroundChange_help);
  help->alignment = TextAnchor::MiddleLeft;
  Bind(TextButton("OK", box->transform(), {.position = {0, -250}, .size = {240, 90}},
                  TT::BackgroundChange_ok),
       *shade->gameObject(), &GameObject::SetActive, false);
  shade->gameObject()->SetActive(false);
  return shade->gameObject();
}

}  // namespace

BackgroundWindowParts BackgroundWindow(Transform& canvas, Transform& building, Massive& mas,
                                       GameObject& plane, Shop& shop) {
  Image* shade =
      UiFactory::CreateImage("BackgroundWindow", &canvas, Placements::kStretch, kWindowShade);
  GameObject* window = shade->gameObject();
  Transform* w = window->transform();
  Image* panel =
      WindowLook(UiFactory::CreateImage("Panel", w, kPanelPlace, kWindowPanel), 140, *window);
  Transform* p = panel->transform();
  Caption("Title", p, {.anchor = {0.5f, 1}, .position = {0, -70}, .size = {900, 80}}, 56,
          TT::BackgroundChange_background);
  GameObject* close = Icon(
      "Close", p, {.anchor = {1, 1}, .position = {-70, -70}, .size = {100, 100}}, "icon_close");

  Caption("Custom", p, Custom(0, -310, {600, 70}), 44, TT::BackgroundChange_backgroundCustom);
  InputField* url = UiFactory::CreateInputField("Url", p, Custom(0, -450, {640, 160}), "");
  // An address is long: it wraps over the lines of the field (between
  // letters, as it has no spaces) instead of running out of the window.
  if (Text* typed = url->textComponent.get()) {
    typed->fontSize = kAddressFont;
    typed->horizontalOverflow = Text::HorizontalWrap::Wrap;
  }
  if (auto* hint = dynamic_cast<Text*>(url->placeholder.get())) hint->fontSize = kAddressFont;
  if (auto* hint = dynamic_cast<Text*>(url->placeholder.get()))
    Localize(hint, TT::BackgroundChange_placeHolder);
  GameObject* submit = TextButton("Submit", p, Custom(-130, -600, {240, 90}),
                                  TT::BackgroundChange_submitButton, kSubmit);
  GameObject* explain =
      TextButton("Explanation", p, Custom(150, -600, {300, 90}), TT::BackgroundChange_explanation);
  GameObject* standard = Icon("DefaultPicture", p, Custom(0, -725, {110, 110}), "icon_restart");
  Text* loading = UiFactory::CreateText("Loading", p, Custom(0, -840, {600, 80}), "", 44);
  loading->alignment = TextAnchor::MiddleCenter;
  Localize(loading, TT::Loading);
  loading->gameObject()->SetActive(false);

  BackgroundColorPicker* picker = Picker(w, shop);
  mas.colorPicker = picker;
  GameObject* help = Help(w);
  Bind(explain, *help, &GameObject::SetActive, true);
  GameObject* error = Notice("BackgroundError", w, true, TT::BackgroundChange_errorText);
  // Inside the window: a player offline learns it on opening the window
  // for a picture, not over the play field at every start.
  GameObject* offline = Notice("NoConnection", w, false, TT::BackgroundChange_errorText2);

  AnimationClip grow("backg");
  grow.Scale("Panel",
             {{0.0f, {0.0f, 0.0f, 1.0f}}, {0.2f, {1.1f, 1.1f, 1.0f}}, {0.3f, {1.0f, 1.0f, 1.0f}}});
  auto* animation = window->AddComponent<Animation>();
  // The window opens while the workshop holds game time still.
  animation->useUnscaledTime = true;
  animation->AddClip(grow);
  window->AddComponent<TopWindow>()->close = close->GetComponent<Button>();
  window->SetActive(false);

  auto* changer = mas.gameObject()->AddComponent<ChangeBackground>();
  changer->background = &plane;
  changer->material = BackgroundMaterial::Shared();
  changer->text = BackgroundMaterial::DefaultPicture();
  changer->loading = loading->gameObject();
  changer->backWindow = window;
  changer->swipe = mas.Switch;
  changer->del = kScrollDivisor;
  // The scene's own picture, until the player chose a plain colour; a
  // picture put on in this run shows in every scene.
  plane.SetActive(ChangeBackground::backgroundChanged ||
                  !StoredPreferences::HasKey(StoredPreferences::kR));
  Bind(standard, *changer, &ChangeBackground::SetDefault);

  // Always running, so that the endless run's look for a connection is made
  // as the scene starts.
  GameObject* holder = UiFactory::CreateObject("BackgroundMenuHolder", &canvas, {.size = {0, 0}});
  auto* menu = holder->AddComponent<backActiv>();
  menu->backgroundChangeMenu = window;
  menu->url = url;
  menu->error = error;
  menu->loading = loading->gameObject();
  menu->errorConnection = offline;
  menu->swipe = mas.Switch;
  Bind(submit, *menu, &backActiv::Submit);
  OnClick(close, [hide = Call(*window, &GameObject::SetActive, false),
                  back = Call(*menu, &backActiv::DeActive)] {
    hide();
    back();
  });

  const LevelParts::PictureButtonParts open = LevelParts::PictureButton(
      "BackgroundMenu", &building, Placements::WindowButton(kButtonSlot), "icon_backdrop", true);
  // One line, as the captions above it are, though longer.
  open.caption->horizontalOverflow = Text::HorizontalWrap::Overflow;
  Localize(open.caption, TT::BackgroundChange_background);
  Bind(open.button->gameObject(), *menu, &backActiv::Activate);
  return {.window = window, .picker = picker, .changer = changer};
}

}  // namespace game
