#pragma once
// The small builders every scene's interface is made of: an icon that is a
// button, and the one way a control is bound to what it does. A control is
// bound to an operation of a behaviour, held by a checked handle: once the
// behaviour is gone, the control does nothing.
//
//   Bind(Icon("Launch", pl, {...}, "icon_launch"), mas, &Massive::Click);
//   Bind(swatch, mas, &Massive::ChangeColor, i);
//   BindHold(pedal, clickScript, &ClickScript::Down, &ClickScript::Up);
#include <functional>
#include <string>
#include <utility>

#include "base/apply_localization.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace game {

// The windows' look: the shade over the screen behind a window, its panel,
// and the band along the panel's top that the title sits on.
inline const platform::Color kWindowShade(0.0f, 0.0f, 0.0f, 0.45f);
inline const platform::Color kWindowPanel(0.97f, 0.97f, 0.97f, 1.0f);
inline const platform::Color kWindowBand(1.0f, 0.8f, 0.32f, 1.0f);

// The height of the band for a title placed at Placements::WindowTitle.
constexpr float kTitleBand = 120.0f;

// Dresses `panel` as every window of the game is dressed: rounded corners, a
// soft shadow and, when `band` is above zero, a band that high along its top
// for the title; `window` (the panel, or the shade it lies on) fades in each
// time it is shown and out each time it is hidden. The band is the panel's first child, under
// whatever the panel holds.
platform::Image* WindowLook(platform::Image* panel, float band, platform::GameObject& window);

// A control showing one of the game's icons; what it does comes with its binding.
platform::GameObject* Icon(const std::string& name, platform::Transform* parent,
                           const platform::UiPlace& place, const std::string& icon);

// `label` shows the catalogue's text of `type`: an applyLocalization on it
// writes it when the label comes into existence.
platform::Text* Localize(platform::Text* label, applyLocalization::TextType type);

// `label` keeps a soft light rim, so it reads over any world's backdrop, the
// cave's dark vault as well as the meadow's sky.
platform::Text* Readable(platform::Text* label);

// `fn` runs when the control (which carries a button) is clicked.
void OnClick(platform::GameObject* control, std::function<void()> fn);

// Held controls: one call as the pointer goes down, one (if any) as it comes up.
void OnHold(platform::GameObject* control, std::function<void()> down, std::function<void()> up);

// The operation, with the arguments given here, called on `target` when
// `call` is wanted, as long as `target` lives.
template <class T, class... Args>
std::function<void()> Call(T& target, void (T::*op)(Args...), std::decay_t<Args>... args) {
  platform::Ref<T> ref(&target);
  return [ref, op, args...] {
    if (T* t = ref.get()) (t->*op)(args...);
  };
}

// A click on `control` calls `op` on `target`.
template <class T, class... Args>
platform::GameObject* Bind(platform::GameObject* control, T& target, void (T::*op)(Args...),
                           std::decay_t<Args>... args) {
  OnClick(control, Call(target, op, std::move(args)...));
  return control;
}

// Pressing `control` calls `op` on `target`.
template <class T>
platform::GameObject* BindPress(platform::GameObject* control, T& target, void (T::*op)()) {
  OnHold(control, Call(target, op), nullptr);
  return control;
}

// Pressing `control` calls `down` on `target`, letting go calls `up`.
template <class T>
platform::GameObject* BindHold(platform::GameObject* control, T& target, void (T::*down)(),
                               void (T::*up)()) {
  OnHold(control, Call(target, down), Call(target, up));
  return control;
}

}  // namespace game
