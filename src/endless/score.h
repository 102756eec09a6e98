#pragma once
// A score gate on an endless piece: the first stroke that passes through it
// scores a point, and the gate counts no more.
#include "platform/core/behaviour.h"

namespace game {

class Score : public platform::Behaviour {
 public:
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "Score"; }

 private:
  // Two strokes entering in one step score once.
  bool counted_ = false;
};

}  // namespace game
