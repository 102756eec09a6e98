#pragma once
// The background colour picker of the background window: red, green, blue
// and alpha sliders, "Apply" and "Default". The camera's background colour
// becomes the plain colour the player sees in place of a picture, and is
// stored, so the next workshop or level starts with it. The picker is there
// only once the player has bought it in the shop.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace game {

class BackgroundColorPicker : public platform::Behaviour {
 public:
  /// The sliders, the buttons and the swatch, shown only while the stored "background" says the
  /// extra was bought; set by the scene.
  platform::Ref<platform::RectTransform> panel;
  /// What stands in the picker's place until it is bought (its price and a buy button); set by
  /// the scene, may be none.
  platform::Ref<platform::GameObject> locked;
  /// The red, green, blue and alpha sliders, each 0 to 1; set by the scene.
  platform::Ref<platform::Slider> red;
  platform::Ref<platform::Slider> green;
  platform::Ref<platform::Slider> blue;
  platform::Ref<platform::Slider> alpha;
  /// Shows the colour the sliders make; set by the scene.
  platform::Ref<platform::Image> swatch;
  /// Where the picker's top left corner stands, in pixels from the top left of a screen of
  /// referenceSize; set by the workshop when it is created.
  platform::Vector2 startPosition{};
  /// The screen size startPosition is measured on, pixels; set by the workshop when it is created.
  platform::Vector2 referenceSize{};

  /// The camera's colour when nothing was ever stored, and what Default gives back.
  static constexpr platform::Color kDefault{1.0f, 0.9254902f, 0.9254902f, 1.0f};

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "BackgroundColorPicker"; }

  void Apply();
  void Default();

  // The stored colour, if one was ever stored, on `cam`; each channel held
  // within 0..1, as a damaged store could say otherwise.
  static void ApplyStored(platform::Camera& cam);

 private:
  void ShowColour(const platform::Color& c);
  platform::Color Chosen() const;
  // The plain colour replaces a custom picture.
  static void HidePicture(platform::Camera& cam);
  static void Store(const platform::Color& c);
};

}  // namespace game
