#pragma once
// A hazard that ends the endless run at the first touch of anything, once,
// and then takes itself away.
#include "platform/core/behaviour.h"

namespace game {

class Enemy_ONE : public platform::Behaviour {
 public:
  /// This hazard has ended the run, set at run time so that it ends it once.
  bool isOver = false;

  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "Enemy_ONE"; }
};

}  // namespace game
