#pragma once
// Below the endless track: a car that falls off is caught here, and the run
// ends, once. No road can be drawn after that. A car cut to nothing (saws
// and bombs took every stroke of its body) ends the run the same way: what
// is left, a wheel or two, is no car to score with.
#include "platform/core/behaviour.h"

namespace game {

class endlessEndGameDetector : public platform::Behaviour {
 public:
  /// This detector has ended the run, set at run time so that it ends it once.
  bool isOver = false;

  void FixedUpdate() override;
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  std::string TypeName() const override { return "endlessEndGameDetector"; }

  // A launched car drives on and no stroke of its body is left on it.
  static bool CarCutToNothing();

 private:
  void EndRun();
};

}  // namespace game
