#pragma once
// Scene 5, the workshop where a car is drawn (later the endless mode): the
// main camera with the workshop, the car root, the car and road pens, a
// ground to drive on and the workshop's interface.
namespace game {

void BuildWorkshopScene();

}  // namespace game
