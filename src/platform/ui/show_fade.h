#pragma once
// Eases its object, and all it holds, in and out: each time it is shown it
// fades in from nothing, and each time it is hidden it is still drawn for a
// moment, fading away, though it is gone at once for everything else (no
// press reaches it, nothing on it runs). Real time, so a window opened or
// closed over a paused game eases too. It keeps a group of its own for the
// fade and leaves any other group alone.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {

class CanvasGroup;

class ShowFade : public Behaviour {
 public:
  /// Seconds of real time from nothing to fully shown; 0 shows it at once.
  float inSeconds = 0.15f;
  /// Seconds of real time a hidden object is still drawn, fading away; 0 hides it at once.
  float outSeconds = 0.12f;

  // How far the fade in has come, 0..1 (eased: quick at first, gentle at the end).
  float shown() const;
  // While hidden: how much of it is still drawn, 1 at the moment it went down
  // to 0 once outSeconds have passed; 0 while shown.
  float leaving() const;

  std::string TypeName() const override { return "ShowFade"; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Ref<CanvasGroup> group_;
  float elapsed_ = 0.0f;
  // The real time it was hidden at; below zero while shown.
  double hiddenAt_ = -1.0;
};

}  // namespace platform
