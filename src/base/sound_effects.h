#pragma once
// The short sound effects, played by number through the scene's effects
// player. The player (`PlaySfx`) puts itself here when it is created; with
// none in the scene, effects are simply not heard. While `stop` is set (the
// game-over sequence), only the game-over sound may play.
#include <functional>

namespace game {

class SoundEffects {
 public:
  static constexpr int kCoin = 0;
  static constexpr int kStrokeCut = 1;
  static constexpr int kWheelOff = 2;
  static constexpr int kGameOver = 3;
  static constexpr int kCountdown = 4;
  static constexpr int kFinish = 5;

  static bool stop;
  // Plays one effect by number, if there is a player and `stop` allows it.
  static void Play(int number);
  // The scene's effects player, or none.
  static std::function<void(int)> player;

  static void ResetShared();
};

}  // namespace game
