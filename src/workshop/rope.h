#pragma once
// A rope drawn between two objects, kept straight between them every frame.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/line_renderer.h"

namespace game {

class Rope : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> ropeShooter;
  platform::Ref<platform::GameObject> connect;
  platform::Ref<platform::LineRenderer> lineRenderer;
  bool forCreating = false;

  void Start() override;
  // After everything has moved, so the rope never lags a frame behind.
  void LateUpdate() override;
  std::string TypeName() const override { return "Rope"; }
};

}  // namespace game
