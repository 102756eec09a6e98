#pragma once
// Fades its object, and all it holds, in from nothing each time it is shown,
// in real time, so a window opened over a paused game eases in as well.
// It keeps a group of its own for the fade and leaves any other group alone.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {

class CanvasGroup;

class FadeIn : public Behaviour {
 public:
  /// Seconds of real time from nothing to fully shown; 0 shows it at once.
  float seconds = 0.15f;

  // How far the fade has come, 0..1 (eased: quick at first, gentle at the end).
  float shown() const;

  std::string TypeName() const override { return "FadeIn"; }
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  Ref<CanvasGroup> group_;
  float elapsed_ = 0.0f;
};

}  // namespace platform
