#pragma once
// A rope drawn between two objects, kept straight between them every frame.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/line_renderer.h"

namespace game {

class Rope : public platform::Behaviour {
 public:
  /// One end of the drawn rope; scene data.
  platform::Ref<platform::GameObject> ropeShooter;
  /// The other end of the drawn rope; scene data.
  platform::Ref<platform::GameObject> connect;
  /// Draws the rope from end to end once everything has moved; scene data.
  platform::Ref<platform::LineRenderer> lineRenderer;
  /// At its start the distance joint is anchored at its parent's place; scene data.
  bool forCreating = false;

  void Start() override;
  // After everything has moved, so the rope never lags a frame behind.
  void LateUpdate() override;
  std::string TypeName() const override { return "Rope"; }
};

}  // namespace game
