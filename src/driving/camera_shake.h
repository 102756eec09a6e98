#pragma once
// A short shake of the main camera's picture when something blows up: strong
// at once, dying away within a third of a second, in real time so it also
// settles when the game stands still. The camera's own place, which the
// follow and the pans move, is never touched.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace game {

class CameraShake : public platform::Behaviour {
 public:
  /// Seconds a kick takes to die away.
  float duration = 0.35f;

  // Shakes the scene's camera by up to `strength` world units; a kick while
  // one is shaking adds to what is left of it. Without a shake in the scene,
  // nothing happens.
  static void Kick(float strength);
  // How far the picture is off now, world units (the larger of x and y).
  float amplitude() const;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  std::string TypeName() const override { return "CameraShake"; }

  static void ResetShared();

 private:
  static platform::Ref<CameraShake> current_;
  // The camera on this object, whose picture it shakes.
  platform::Ref<platform::Camera> camera_;
  float strength_ = 0.0f;
  float elapsed_ = 0.0f;
};

}  // namespace game
