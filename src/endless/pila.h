#pragma once
// A saw: it turns clockwise on screen by `speed` degrees every frame, but
// only while some camera can see it.
#include "platform/core/behaviour.h"

namespace game {

class Pila : public platform::Behaviour {
 public:
  /// Degrees the saw turns clockwise each frame it is seen; set by its template.
  float speed = 0.0f;

  void Update() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  std::string TypeName() const override { return "Pila"; }
};

}  // namespace game
