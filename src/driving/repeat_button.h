#pragma once
// The zoom slider with its two hold-to-zoom buttons: while one is held, every
// physics step pushes the zoom and moves its target by half a unit. The
// slider only shows the zoom; it is never read back.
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

  static void ResetShared();
};

}  // namespace game
