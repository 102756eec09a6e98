#pragma once
// The workshop's first-run hints: draw the car's body, drag a wheel onto
// it, then draw more of the car or launch it, and, in the levels, draw a
// road. Hints the player
// has already gone past (the store says so) never show again, and every
// hint goes once a car has been launched.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

class Massive;

class Tutor : public platform::Behaviour {
 public:
  /// The wheel hint, from the strip to the car, until the second drag from the strip; scene set.
  platform::Ref<platform::GameObject> uiWheelsTutorial;
  /// The hint to draw more of the car, while it has fewer than 5 strokes; scene set.
  platform::Ref<platform::GameObject> nextTutor;
  /// The launch button, whose "play" clip plays once the car is ready; set by the scene.
  platform::Ref<platform::GameObject> play;
  /// The workshop whose strokes and car it watches; set by the scene.
  platform::Ref<Massive> mas;
  /// Road hints hidden once the endless tutorial is stored; scene data.
  std::vector<platform::Ref<platform::GameObject>> drawRoadTutorial;
  /// Road hints hidden once the level tutorial is stored; set by the scene.
  std::vector<platform::Ref<platform::GameObject>> levelDrawTutorials;
  /// Where the car is built, while it has no stroke yet: draw its body first. It lies
  /// over the car wherever the view shows it. Set by the scene.
  platform::Ref<platform::GameObject> bodyTutorial;
  /// The wheel hint's arrow, turned from the strip towards the car; set by the scene.
  platform::Ref<platform::Transform> wheelArrow;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  std::string TypeName() const override { return "Tutor"; }

  // The wheel hint's clip for the screen's shape (width / height).
  static const char* ClipFor(float ratio);

 private:
  void PlayWheelHint();
  void PointAtCar();
};

}  // namespace game
