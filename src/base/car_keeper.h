#pragma once
// What the workshop asks of the car keeper on "Save_manager" when a car is
// first launched in a scene: keep it as the working car. The workshop sits
// below the garage that keeps cars, so it reaches the keeper through this.
namespace game {

class CarKeeper {
 public:
  // Stores the strokes under the car root and the placed wheels as the
  // working car.
  virtual void Saving() = 0;

 protected:
  ~CarKeeper() = default;
};

}  // namespace game
