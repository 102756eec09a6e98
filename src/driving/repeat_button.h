#pragma once
// The zoom slider with its two hold-to-zoom buttons: while one is held, every
// physics step pushes the zoom and moves its target by half a unit. The
// slider only shows the zoom; it is never read back. While game time is all
// but stopped (the workshop builds at 0.0001), physics steps hardly come,
// so the buttons step at the physics rate in real time instead.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class RepeatButton : public platform::Behaviour {
 public:
  // Which way the held button zooms, set by Zoom.
  static bool plus;
  static bool minus;

  bool isRepeat = false;
  platform::Ref<platform::GameObject> Swipe;
  platform::Ref<platform::GameObject> Swipe1;

  void WhenMouseDown();
  void WhenMouseUp();
  void FixedUpdate() override;
  void Update() override;

  // While the game is stopped the zoom controls keep to real time.
  static bool NearlyStopped();

  static void ResetShared();

 private:
  // The zoom button step, once per physics step (of game or real time).
  void Step();
  float realTimeOwed_ = 0.0f;
};

}  // namespace game
