#pragma once
// Whatever runs into this object's collider is gone: the obstacles that
// swallow a careless car's strokes and wheels. Only solid contacts count;
// a trigger zone passing through takes nothing.
#include "platform/core/behaviour.h"

namespace game {

class Erase : public platform::Behaviour {
 public:
  void OnCollisionEnter2D(const platform::Collision2D& collision) override;
};

}  // namespace game
