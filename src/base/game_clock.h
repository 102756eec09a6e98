#pragma once
// The one place that sets the engine's time scale. Play is stopped and
// resumed through that scale, never a pause state of its own, and the scale
// follows from what holds the game still: a car being built or stopped (the
// workshop's `time` off), the pause menu over a running car, a game over
// whose animation has ended. Any of them holds it at kStopped; with none the
// game runs at 1. So resuming from the pause menu while a game over holds
// leaves the game over held still.
//
// Two brief stops last only until the states are next applied, which the
// workshop does every frame: a stroke that begins stops time outright, and
// a window's control (Timeskale) nearly stops it.
#include <cstdint>

namespace game {

class GameClock {
 public:
  static constexpr float kRunning = 1.0f;
  // All but stopped: routines waiting in game time still creep on.
  static constexpr float kStopped = 0.0001f;
  // Slower than this the game counts as stopped: a paused screen is never
  // covered, and a scene change shows its loading sign.
  static constexpr float kStoppedBelow = 0.01f;

  enum class Hold : std::uint8_t { kPaused = 1, kGameOver = 2 };
  enum class Brief : std::uint8_t { kStroke, kWindow };

  // Holds the game still, or lets it go, and sets the time scale to follow.
  static void Set(Hold what, bool held);
  static bool Holds(Hold what);
  // The time scale := what the states give now; ends a brief stop.
  static void Apply();
  // What the states give: kStopped while anything holds, else kRunning.
  static float Scale();
  // A new scene begins unpaused: nothing of the last one's pause menu or
  // game over holds it, and the game runs until a state holds it again (a
  // workshop created in the scene stops it for building).
  static void SceneBegins();
  // Stops time until the states are next applied.
  static void Stop(Brief why);
  // The game runs so slowly that it counts as stopped.
  static bool Stopped();

  static void ResetShared();

 private:
  static std::uint8_t holds_;
};

}  // namespace game
