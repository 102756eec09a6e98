#pragma once
// Behind the car: a piece that reaches this trigger has been passed and is
// taken away. Only pieces go; anything untagged passes through.
#include "platform/core/behaviour.h"

namespace game {

class PipeDestroyerScript : public platform::Behaviour {
 public:
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "PipeDestroyerScript"; }
};

}  // namespace game
