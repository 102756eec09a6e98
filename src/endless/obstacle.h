#pragma once
// A bar on an endless piece that slides up and down: each piece draws its
// own speed, starts downwards and turns back every `switchTime` seconds.
#include "platform/core/behaviour.h"

namespace game {

class Obstacle : public platform::Behaviour {
 public:
  /// Slide speed, world units per second, drawn from 0.5 to 4 when it starts.
  float speed = 1.0f;
  /// Seconds between turns of the slide; set by the piece's template.
  float switchTime = 2.0f;

  void Start() override;
  std::string TypeName() const override { return "Obstacle"; }

  void Switch();
};

}  // namespace game
