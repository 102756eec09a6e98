#pragma once
// A bar on an endless piece that slides up and down: each piece draws its
// own speed, starts downwards and turns back every `switchTime` seconds.
#include "platform/core/behaviour.h"

namespace game {

class Obstacle : public platform::Behaviour {
 public:
  float speed = 1.0f;
  float switchTime = 2.0f;

  void Start() override;
  std::string TypeName() const override { return "Obstacle"; }

  void Switch();
};

}  // namespace game
