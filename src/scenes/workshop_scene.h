#pragma once
// Scene 5, the endless run: the workshop where the car is drawn, a launch
// pad, and past it the roads the player draws through a stream of obstacle
// pieces; the score and best score, the stall countdown, the catcher below
// the track and the game-over screen.
namespace game {

void BuildWorkshopScene();

}  // namespace game
