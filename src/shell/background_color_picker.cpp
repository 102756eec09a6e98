/*
 * Lets the player mix a plain background colour on four sliders and keeps it between scenes. The
 * sliders hold the colour being mixed, and the swatch is repainted from them each frame; the
 * camera and the store change only on Apply or Default. Both of those also hide the custom
 * picture, which would otherwise stand in for the colour.
 */
#include "shell/background_color_picker.h"

#include <algorithm>

#include "base/stored_preferences.h"
#include "platform/core/scene_check.h"
#include "shell/change_background.h"

namespace game {
namespace {

float Channel(float stored) {
  return std::clamp(stored, 0.0f, 1.0f);
}

float Value(const platform::Ref<platform::Slider>& s) {
  return s ? s->value() : 0.0f;
}

void Set(const platform::Ref<platform::Slider>& s, float v) {
  if (s) s->SetValueWithoutNotify(v);
}

}  // namespace

void BackgroundColorPicker::ApplyStored(platform::Camera& cam) {
  // With nothing stored the camera keeps the colour it already has.
  if (auto stored = StoredPreferences::GetBackgroundColour())
    cam.backgroundColor = platform::Color(Channel(stored->r), Channel(stored->g),
                                          Channel(stored->b), Channel(stored->a));
}

// The sliders begin at the colour the player has now.
void BackgroundColorPicker::Start() {
  if (platform::Camera* cam = platform::Camera::main()) ShowColour(cam->backgroundColor);
}

void BackgroundColorPicker::Update() {
  KRAYLO_REQUIRE(panel, "BackgroundColorPicker: no panel");
  // The key's own name doubles as the bought mark: any other stored value counts as not bought.
  // Read every frame, so a purchase shows without reloading the scene.
  const bool bought = StoredPreferences::GetString(StoredPreferences::kBackground) ==
                      StoredPreferences::kBackground;
  panel->gameObject()->SetActive(bought);
  if (locked) locked->SetActive(!bought);
  if (!bought) return;
  // An unset reference size leaves the panel where it is and avoids dividing by zero.
  if (referenceSize.x > 0.0f && referenceSize.y > 0.0f) {
    // The same share of the screen on any screen of this shape.
    const platform::Vector2 at(startPosition.x / referenceSize.x,
                               1.0f - startPosition.y / referenceSize.y);
    // Pixels count down from the top, anchors up from the bottom, hence the flipped y: (480, 270)
    // on 1920 by 1080 becomes (0.25, 0.75).
    panel->Place(at, at, {0.0f, 0.0f}, panel->sizeDelta(), {0.0f, 1.0f});
  }
  if (swatch) swatch->color = Chosen();
}

void BackgroundColorPicker::Apply() {
  platform::Camera* cam = platform::Camera::main();
  KRAYLO_REQUIRE(cam, "BackgroundColorPicker: no main camera");
  HidePicture(*cam);
  cam->backgroundColor = Chosen();
  Store(cam->backgroundColor);
}

void BackgroundColorPicker::Default() {
  platform::Camera* cam = platform::Camera::main();
  KRAYLO_REQUIRE(cam, "BackgroundColorPicker: no main camera");
  cam->backgroundColor = kDefault;
  Store(kDefault);
  HidePicture(*cam);
  // The sliders must follow, or the swatch would keep the old mix and a later Apply would bring it
  // back.
  ShowColour(kDefault);
}

void BackgroundColorPicker::ShowColour(const platform::Color& c) {
  Set(red, c.r);
  Set(green, c.g);
  Set(blue, c.b);
  Set(alpha, c.a);
}

platform::Color BackgroundColorPicker::Chosen() const {
  // A slider that is not set counts as 0, so a missing alpha slider gives a fully transparent
  // colour.
  return {Value(red), Value(green), Value(blue), Value(alpha)};
}

void BackgroundColorPicker::HidePicture(platform::Camera& cam) {
  auto* changer = cam.gameObject()->GetComponent<ChangeBackground>();
  if (!changer) return;
  if (changer->background) changer->background->SetActive(false);
  ChangeBackground::backgroundChanged = false;
}

void BackgroundColorPicker::Store(const platform::Color& c) {
  StoredPreferences::SetBackgroundColour(c.r, c.g, c.b, c.a);
}

}  // namespace game
