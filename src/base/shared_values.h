#pragma once
// The values that one class keeps for the whole program and many others
// read or write: the workshop's run state and zoom, and the stroke sizes the
// width tool picks. They live here, below every subsystem, so that a reader
// need not include the class that owns them; the owners inherit them, so
// `Massive::play` and `TrailRendererWith2DCollider::width` still name them.
// Each keeps its value across scene loads; a program start resets them.
#include <string>
#include <vector>

namespace game {

// Massive's shared values.
struct MassiveShared {
  /// Game time runs: the workshop sets the time scale to 1, else 0.0001.
  static bool time;
  /// A launched car is driving (or the level is being looked over).
  static bool play;
  /// Zoom target, in world units of half-height.
  static float targetValue;
  /// Zoom velocity, world units per second.
  static float speed;
  /// Current zoom, in world units of half-height.
  static float smoothedValue;
  /// "line" for each stroke made or collected, "wheel" for each drag from the strip.
  static std::vector<std::string> eventLogger;
  /// Launches so far, also stored under "playCount".
  static int playCount;

  static void ResetShared();
};

// The endless run's score, which the workshop sets back to 0 as its scene begins.
struct ScoreShared {
  /// Points of the current run: one per score gate a stroke passed through.
  static int score;

  static void ResetShared();
};

// The designed levels' label value: the current level, counted from 1. The
// missions read it, from below the levels.
struct LevelNumShared {
  /// The stored "level_n" + 1, set when a level label is created.
  static int level;

  static void ResetShared();
};

// The wheel shop's count of wheels bought, which the missions read.
struct ShopShared {
  /// Wheels bought, loaded from "wheelsCount" when a shop is created.
  static int wheelsCount;

  static void ResetShared();
};

// The stroke body's sizes, for the strokes drawn next.
struct TrailShared {
  /// The ribbon's full width across the pen's path, in world units.
  static float width;
  /// Depth of the next car stroke.
  static float z;
  /// How much nearer each car stroke is than the one before.
  static float zStep;

  static void ResetShared();
};

// The simple pen's tile stroke width, for the strokes drawn next.
struct TrailTileShared {
  /// The ribbon's full width across the pen's path, in world units.
  static float width;

  static void ResetShared();
};

}  // namespace game
