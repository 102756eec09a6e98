#pragma once
// The game's sounds, synthesised here rather than shipped as recordings:
// the six numbered effects, the engine hum of the gas and brake buttons, the
// bang of a bomb and the music loop. Every run makes the same samples.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace game {

class Sounds {
 public:
  // Effect names in effect-number order: 0 coin, 1 stroke cut loose, 2 wheel
  // off, 3 game over, 4 countdown tick, 5 finish.
  static constexpr const char* kCoin = "coin";
  static constexpr const char* kStrokeCut = "stroke_cut";
  static constexpr const char* kWheelOff = "wheel_off";
  static constexpr const char* kGameOver = "game_over";
  static constexpr const char* kCountdownTick = "countdown_tick";
  static constexpr const char* kFinish = "finish";
  // Loops: set the source to loop.
  static constexpr const char* kEngine = "engine";
  static constexpr const char* kMusic = "music";
  static constexpr const char* kExplosion = "explosion";

  static constexpr int kSampleRate = 22050;

  // The clip of that name, made on first use and shared afterwards; an
  // unknown name is logged and gives null.
  static std::shared_ptr<platform::AudioClip> Get(std::string_view name);
  // The six effects by number, for the effects player's clip list.
  static std::vector<std::shared_ptr<platform::AudioClip>> Effects();
  static const std::vector<std::string>& Names();
};

}  // namespace game
