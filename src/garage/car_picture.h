#pragma once
// The garage picture of a car no screen has shown: a car that came as a
// code. It is drawn as a save would have taken it off the screen: a picture
// of the save's size at the workshop camera's scale, the body's strokes in
// their colours and widths (farther ones first) and the wheels' pictures,
// on what lies behind it there. A car too large for the picture is drawn
// smaller, so the whole of it shows.
#include <functional>
#include <memory>

#include "garage/car_builder.h"
#include "garage/car_design.h"
#include "platform/math/color.h"
#include "platform/render/texture2d.h"

namespace game {

class CarPicture {
 public:
  // What the picture shows behind the car at its pixel (x, y).
  using Behind = std::function<platform::Color(int x, int y)>;
  // `pixelsPerUnit`: the screen pixels a world unit takes on the camera.
  static std::shared_ptr<platform::Texture2D> Draw(const CarDesign& design, const CarLook& look,
                                                   int width, int height, float pixelsPerUnit,
                                                   const Behind& behind);
};

}  // namespace game
