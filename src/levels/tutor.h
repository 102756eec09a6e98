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
  platform::Ref<platform::GameObject> uiWheelsTutorial;
  platform::Ref<platform::GameObject> nextTutor;
  platform::Ref<platform::GameObject> play;
  platform::Ref<Massive> mas;
  std::vector<platform::Ref<platform::GameObject>> drawRoadTutorial;
  std::vector<platform::Ref<platform::GameObject>> levelDrawTutorials;
  // Where the car is built, while it has no stroke yet: draw its body first.
  // It lies over the car wherever the view shows it.
  platform::Ref<platform::GameObject> bodyTutorial;
  // The wheel hint's arrow, turned from the strip towards the car.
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
