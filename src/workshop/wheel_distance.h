#pragma once
// A slider that spreads two wheels apart, or draws them together, about
// where they were first placed.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/ui/slider.h"

namespace game {

class WheelDistance : public platform::Behaviour {
 public:
  /// The left wheel's joint, moved left as the slider goes up; scene data.
  platform::Ref<platform::WheelJoint2D> wheelLeft;
  /// The right wheel's joint, moved right as the slider goes up; scene data.
  platform::Ref<platform::WheelJoint2D> wheelRight;
  /// Sets the spread: at 0.5 the wheels stand where they began; scene data.
  platform::Ref<platform::Slider> slider;
  /// Slider units per world unit each wheel moves; 0 moves nothing. Scene data.
  float offset = 1.0f;
  /// Shown by EnableDrawing and hidden by DisableDrawing; scene data.
  platform::Ref<platform::GameObject> Swipe;
  /// The left wheel's place when it starts, world units.
  platform::Vector2 defaultLeft;
  /// The right wheel's place when it starts, world units.
  platform::Vector2 defaultRight;
  /// The left joint's anchor on the car when it starts, world units.
  platform::Vector2 defaultAnchorLeft;
  /// The right joint's anchor on the car when it starts, world units.
  platform::Vector2 defaultAnchorRight;

  void Start() override;
  std::string TypeName() const override { return "WheelDistance"; }

  void SetDistance();
  void EnableDrawing();
  void DisableDrawing();
};

}  // namespace game
