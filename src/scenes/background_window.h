#pragma once
// The background window of the play scenes: its button in the column of
// window buttons, the custom picture from an address (the field, submit, the
// loading text, the error and no-connection windows, the explanation) and
// the background colour picker; and the plane behind the world taken over by
// the camera's ChangeBackground, so a custom picture goes where the scene's
// own background is, in place of it.
#include "economy/shop.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "shell/background_color_picker.h"
#include "shell/change_background.h"
#include "workshop/massive.h"

namespace game {

struct BackgroundWindowParts {
  platform::GameObject* window = nullptr;
  BackgroundColorPicker* picker = nullptr;
  ChangeBackground* changer = nullptr;
};

// `canvas` is the interface root, `building` the building interface whose
// column gets the button, `plane` the scene's background plane (drawn with
// the shared background material), `shop` sells the picker.
BackgroundWindowParts BackgroundWindow(platform::Transform& canvas, platform::Transform& building,
                                       Massive& mas, platform::GameObject& plane, Shop& shop);

}  // namespace game
