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
  /// The held zoom button zooms in; set by Zoom::Plus, cleared by Zoom::Minus.
  static bool plus;
  /// The held zoom button zooms out; set by Zoom::Minus, cleared by Zoom::Plus.
  static bool minus;

  /// The button is held; set by its press and release.
  bool isRepeat = false;
  /// Hidden at press and at release; the scene hands it the road pen.
  platform::Ref<platform::GameObject> Swipe;
  /// Hidden at press, shown at release; the scene hands it the car pen.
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
