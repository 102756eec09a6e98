#pragma once
// A border around a graphic on the same object: the graphic is drawn four
// more times behind itself, shifted diagonally by effectDistance (canvas
// units) in effectColor. The wheel strip lights the centred entry with it.
#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {

class Outline : public Behaviour {
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance{1.0f, -1.0f};
  // The border fades with the graphic's own alpha.
  bool useGraphicAlpha = true;

  std::string TypeName() const override { return "Outline"; }
};

}  // namespace platform
