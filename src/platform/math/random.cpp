#include "platform/math/random.h"

namespace platform {
namespace {

std::uint32_t Rotl(std::uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// splitmix32 spreads a small seed over the whole state.
std::uint32_t SplitMix(std::uint32_t& z) {
  z += 0x9E3779B9u;
  std::uint32_t r = z;
  r = (r ^ (r >> 16)) * 0x85EBCA6Bu;
  r = (r ^ (r >> 13)) * 0xC2B2AE35u;
  return r ^ (r >> 16);
}

constexpr std::uint32_t kDefaultSeed = 0x4B52594Cu;
std::uint32_t g_seed = kDefaultSeed;
Random::Generator& Global() {
  static Random::Generator g(kDefaultSeed);
  return g;
}

}  // namespace

Random::Generator::Generator(std::uint32_t seed) {
  std::uint32_t z = seed;
  for (auto& s : s_) s = SplitMix(z);
}

// xoshiro128**: small, fast and good enough for level generation.
std::uint32_t Random::Generator::Next() {
  const std::uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Generator::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-shift keeps the bias below what a game can notice.
  const std::uint64_t r = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

float Random::Generator::Range(float min, float max) {
  // 24 bits over [0, 2^24] inclusive, so both ends can come out.
  const std::uint32_t bits = Next() % ((1u << 24) + 1u);
  const float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  return Global().Range(min, max);
}
float Random::Range(float min, float max) {
  return Global().Range(min, max);
}
float Random::value() {
  return Global().Range(0.0f, 1.0f);
}

void Random::ResetShared() {
  InitState(kDefaultSeed);
}

void Random::InitState(std::uint32_t seed) {
  g_seed = seed;
  Global() = Generator(seed);
}

std::uint32_t Random::seed() {
  return g_seed;
}

}  // namespace platform
