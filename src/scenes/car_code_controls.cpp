/*
 * Adds car codes to a garage window that is already built: a paste button and a message line on
 * the window, and a share button on the entries made from the save's template. One CarCodes on the
 * window serves them all, holding the Save and the message label. The entry template must be
 * filled in before this runs, as it is taken and wrapped here.
 */
#include "scenes/car_code_controls.h"

#include <utility>

#include "base/localization.h"
#include "garage/car_codes.h"
#include "garage/saved_car.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/placements.h"

namespace game {

using namespace platform;

namespace {

const Color kCodeButtonColour(0.72f, 0.84f, 0.98f, 1.0f);

// Left of the entry's delete button, low, under the line the name is
// written on, which a long name fills.
constexpr UiPlace kSharePlace{.anchor = {1, 0.5f}, .position = {-250, -62}, .size = {160, 60}};

Button* CodeButton(const std::string& name, Transform* parent, const UiPlace& place,
                   const char* label, int fontSize) {
  const UiFactory::LabelledButton made =
      UiFactory::CreateLabelledButton(name, parent, place, label, kCodeButtonColour);
  made.label->fontSize = fontSize;
  return made.button;
}

}  // namespace

void CarCodeControls(Transform& window, Save& save, Vector2 panel) {
  auto* codes = window.gameObject()->AddComponent<CarCodes>();
  codes->save = &save;

  // Beside the title, at the panel's top left.
  const Vector2 title = Placements::WindowTitle(panel);
  // A panel 1000 wide puts the button's centre at -500 + 150 = -350.
  Bind(CodeButton("Paste", &window,
                  {.position = {-panel.x * 0.5f + 150, title.y}, .size = {220, 90}},
                  Localization::CarCode::paste, 40)
           ->gameObject(),
       *codes, &CarCodes::Paste);

  // Under the list, along the panel's bottom edge.
  Text* message = UiFactory::CreateText("CodeMessage", &window,
                                        {.position = {0, -panel.y * 0.5f + 28}, .size = {1000, 48}},
                                        "", 36, Color(0.15f, 0.15f, 0.2f, 1.0f));
  message->alignment = TextAnchor::MiddleCenter;
  message->raycastTarget = false;
  message->gameObject()->SetActive(false);
  codes->message = message;

  // Every entry the garage lists gets its "Share".
  Template entry = std::move(save.entry);
  // The earlier builder runs first, so a savedCar it adds is there for the lookup below. A second
  // call on the same Save would wrap the wrapper and give entries two share buttons.
  save.entry = {entry.name, [build = entry.build, ref = Ref<CarCodes>(codes)](GameObject& go) {
                  if (build) build(go);
                  Ref<savedCar> car(go.GetComponent<savedCar>());
                  GameObject* share = CodeButton("Share", go.transform(), kSharePlace,
                                                 Localization::CarCode::share, 32)
                                          ->gameObject();
                  // The name is read at the click, not when the entry is built; if either the car
                  // or the CarCodes is gone by then, nothing happens.
                  OnClick(share, [car, ref] {
                    if (car && ref) ref->Share(car->EntryName());
                  });
                }};
}

}  // namespace game
