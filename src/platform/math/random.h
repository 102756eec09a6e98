#pragma once
// Random numbers for game code. One program-wide sequence, seedable (the
// command line's --seed), so a scripted run repeats exactly.
#include <cstdint>

namespace platform {

class Random {
 public:
  // min <= result < max; max <= min gives min.
  static int Range(int min, int max);
  // min <= result <= max, both ends included.
  static float Range(float min, float max);
  // 0..1, both ends included.
  static float value();
  static void InitState(std::uint32_t seed);
  // Back to the default seed, as at a fresh start of the program.
  static void ResetShared();
  static std::uint32_t seed();

  // The generator itself, for code that wants a sequence of its own.
  class Generator {
   public:
    explicit Generator(std::uint32_t seed = 0x4B52594Cu);
    std::uint32_t Next();
    int Range(int min, int max);
    float Range(float min, float max);

   private:
    std::uint32_t s_[4];
  };
};

}  // namespace platform
