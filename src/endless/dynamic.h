#pragma once
// A scrolling texture (the backdrop of the endless track): while the main
// camera moves it slides the picture on, `speed` more every frame, so the
// world seems to pass by; when the camera stands still, so does the picture.
#include "platform/core/behaviour.h"

namespace game {

class Dynamic : public platform::Behaviour {
 public:
  /// Texture offset added each frame the camera moves, in picture repeats; set by the scene.
  float speed = 0.0f;
  /// The offset scrolled so far, in picture repeats; grows at run time.
  float pos = 0.0f;
  /// Scrolling is allowed; true from program start, and the game never forbids it.
  static bool on;

  void Update() override;
  std::string TypeName() const override { return "Dynamic"; }

  void Go();

  // Faster than this (world units per second) the camera counts as moving.
  static constexpr float kMovingCamera = 0.3f;

  static void ResetShared();
};

}  // namespace game
