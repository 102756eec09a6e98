#pragma once
// The game's own pictures, drawn by code the first time each is asked for,
// the same every run: wheel designs (design p is the picture named p + 1),
// coin, bomb, saw blade, explosion frames, stars, the finish flag and arrow,
// the score gate's badge and the spikes of the endless pieces, the panning pad and its knob,
// the icons of the workshop and of the play scenes' buttons, and the default
// background. The sprites share one atlas texture (the background excepted,
// it repeats on its own).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

namespace game {

class Pictures {
 public:
  static constexpr int kWheelDesigns = 16;
  static constexpr int kExplosionFrames = 4;

  // A picture by name; none, with a log line, for a name we do not draw.
  static std::shared_ptr<platform::Sprite> Get(const std::string& name);
  // Design p (0 .. kWheelDesigns-1), whose picture is named p + 1.
  static std::shared_ptr<platform::Sprite> Wheel(int design);
  // The picture on a texture of its own (for a material, or to save).
  static std::shared_ptr<platform::Texture2D> Texture(const std::string& name);
  // The game's icon, size x size pixels (16 to 1024), drawn afresh each
  // call: a drawn car on its road, on a rounded square of sky.
  static std::shared_ptr<platform::Texture2D> AppIcon(int size);
  // Every name Get knows, wheels first.
  static const std::vector<std::string>& Names();
};

}  // namespace game
