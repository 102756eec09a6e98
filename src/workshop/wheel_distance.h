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
  platform::Ref<platform::WheelJoint2D> wheelLeft;
  platform::Ref<platform::WheelJoint2D> wheelRight;
  platform::Ref<platform::Slider> slider;
  float offset = 1.0f;
  platform::Ref<platform::GameObject> Swipe;
  platform::Vector2 defaultLeft;
  platform::Vector2 defaultRight;
  platform::Vector2 defaultAnchorLeft;
  platform::Vector2 defaultAnchorRight;

  void Start() override;
  std::string TypeName() const override { return "WheelDistance"; }

  void SetDistance();
  void EnableDrawing();
  void DisableDrawing();
};

}  // namespace game
