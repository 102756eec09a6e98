#include "content/sounds.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/core/debug.h"
#include "platform/core/shared_state.h"
#include "platform/math/random.h"

namespace game {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = Sounds::kSampleRate;

enum class Wave { Sine, Square, Triangle, Saw };

double Oscillate(Wave wave, double phase) {  // phase in cycles
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * p);
    case Wave::Square:
      return p < 0.5 ? 0.6 : -0.6;  // squares are loud: tame them
    case Wave::Triangle:
      return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Saw:
      return 2.0 * p - 1.0;
  }
  return 0.0;
}

// A quick rise, then an exponential fall; the last few milliseconds of every
// note go linearly to zero so no note ends in a click.
struct Envelope {
  double attack = 0.004;
  double decay = 0.2;  // seconds for the level to fall to 1/e

  double At(double t, double duration) const {
    double level = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    const double fade = std::min(0.03, std::max(0.006, duration * 0.05));
    if (duration - t < fade) level *= std::max(0.0, (duration - t) / fade);
    return level;
  }
};

// A mono buffer the generators add into. With wrap, a note running past the
// end continues at the start, which makes a loop seamless.
class Buffer {
 public:
  explicit Buffer(double seconds, bool wrap = false)
      : samples_(static_cast<std::size_t>(seconds * kRate + 0.5), 0.0f), wrap_(wrap) {}

  // A tone gliding exponentially from f0 to f1 Hz, with optional vibrato.
  void Tone(double start, double duration, double f0, double f1, Wave wave, Envelope env,
            double gain, double vibratoHz = 0.0, double vibratoDepth = 0.0) {
    double phase = 0.0;
    const int n = static_cast<int>(duration * kRate);
    for (int i = 0; i < n; ++i) {
      const double t = i / kRate;
      double f = f0 * std::pow(f1 / f0, t / duration);
      if (vibratoHz > 0.0) f *= 1.0 + vibratoDepth * std::sin(2.0 * kPi * vibratoHz * t);
      Add(start, i, gain * env.At(t, duration) * Oscillate(wave, phase));
      phase += f / kRate;
    }
  }

  // Noise through a one-pole low-pass (smoothing 0 = raw hiss, towards 1 =
  // a dull rumble), from the buffer's own seeded sequence.
  void Noise(double start, double duration, double smoothing, Envelope env, double gain) {
    double state = 0.0;
    const int n = static_cast<int>(duration * kRate);
    for (int i = 0; i < n; ++i) {
      const double white = noise_.Range(-1.0f, 1.0f);
      state = smoothing * state + (1.0 - smoothing) * white;
      // Heavier smoothing loses level; make it up so the gain means the same.
      Add(start, i,
          gain * env.At(i / kRate, duration) * state *
              std::sqrt((1.0 + smoothing) / (1.0 - smoothing + 1e-9)));
    }
  }

  // Scales the loudest sample to peak.
  std::vector<float> Normalised(float peak = 0.8f) const {
    float max = 0.0f;
    for (float v : samples_) max = std::max(max, std::fabs(v));
    std::vector<float> out = samples_;
    if (max > 0.0f)
      for (float& v : out) v = v * peak / max;
    return out;
  }

 private:
  void Add(double start, int i, double value) {
    std::size_t index = static_cast<std::size_t>(start * kRate) + static_cast<std::size_t>(i);
    if (index >= samples_.size()) {
      if (!wrap_ || samples_.empty()) return;
      index %= samples_.size();
    }
    samples_[index] += static_cast<float>(value);
  }

  std::vector<float> samples_;
  bool wrap_;
  platform::Random::Generator noise_{0x534F554Eu};
};

double Note(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Two bright blips a fourth apart: the classic pick-up.
std::vector<float> Coin() {
  Buffer b(0.42);
  b.Tone(0.0, 0.08, Note(83), Note(83), Wave::Square, {0.002, 0.5}, 0.5);
  b.Tone(0.07, 0.35, Note(88), Note(88), Wave::Square, {0.002, 0.12}, 0.5);
  b.Tone(0.07, 0.35, Note(100), Note(100), Wave::Sine, {0.002, 0.08}, 0.2);
  return b.Normalised(0.7f);
}

// A snap, then the piece falling away: a falling whistle over a hiss.
std::vector<float> StrokeCut() {
  Buffer b(0.6);
  b.Noise(0.0, 0.05, 0.1, {0.001, 0.015}, 1.0);
  b.Tone(0.0, 0.03, 2400, 1800, Wave::Triangle, {0.001, 0.01}, 0.5);
  b.Tone(0.03, 0.55, 900, 140, Wave::Sine, {0.02, 0.25}, 0.5);
  b.Noise(0.03, 0.55, 0.7, {0.05, 0.2}, 0.25);
  return b.Normalised();
}

// A clunk and the ring of a loose metal part.
std::vector<float> WheelOff() {
  Buffer b(0.7);
  b.Noise(0.0, 0.04, 0.3, {0.001, 0.012}, 0.9);
  b.Tone(0.0, 0.3, 140, 60, Wave::Sine, {0.002, 0.08}, 1.0);
  b.Tone(0.01, 0.65, 420, 410, Wave::Sine, {0.002, 0.18}, 0.35, 7.0, 0.01);
  b.Tone(0.01, 0.65, 631, 620, Wave::Sine, {0.002, 0.14}, 0.25, 7.0, 0.01);
  b.Tone(0.01, 0.4, 1177, 1170, Wave::Sine, {0.002, 0.06}, 0.15);
  return b.Normalised();
}

// Three falling notes, the last one drooping and wavering.
std::vector<float> GameOver() {
  Buffer b(1.9);
  const Envelope note{0.01, 0.35};
  b.Tone(0.00, 0.3, Note(67), Note(67), Wave::Triangle, note, 0.6);
  b.Tone(0.00, 0.3, Note(55), Note(55), Wave::Square, note, 0.2);
  b.Tone(0.30, 0.3, Note(63), Note(63), Wave::Triangle, note, 0.6);
  b.Tone(0.30, 0.3, Note(51), Note(51), Wave::Square, note, 0.2);
  b.Tone(0.60, 1.3, Note(60), Note(59), Wave::Triangle, {0.01, 0.6}, 0.7, 5.0, 0.012);
  b.Tone(0.60, 1.3, Note(48), Note(47), Wave::Square, {0.01, 0.6}, 0.25, 5.0, 0.012);
  return b.Normalised();
}

// A short wooden tick.
std::vector<float> CountdownTick() {
  Buffer b(0.12);
  b.Tone(0.0, 0.12, 1200, 1000, Wave::Sine, {0.001, 0.025}, 0.8);
  b.Tone(0.0, 0.06, 2600, 2500, Wave::Sine, {0.001, 0.01}, 0.3);
  b.Noise(0.0, 0.01, 0.2, {0.0005, 0.004}, 0.4);
  return b.Normalised(0.7f);
}

// A rising major arpeggio that settles into a held chord.
std::vector<float> Finish() {
  Buffer b(1.6);
  const int arpeggio[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    b.Tone(0.09 * i, 0.25, Note(arpeggio[i]), Note(arpeggio[i]), Wave::Square, {0.003, 0.12}, 0.35);
  for (int midi : {72, 76, 79, 84})
    b.Tone(0.36, 1.2, Note(midi), Note(midi), Wave::Triangle, {0.02, 0.45}, 0.3, 6.0, 0.004);
  return b.Normalised();
}

// One second of engine: every partial has a whole number of cycles in the
// loop, so it repeats without a seam. A 50 Hz buzz built from its harmonics
// (a sawtooth without the aliasing of a sharp one) throbs at 25 Hz, the
// firing of the cylinders, and wavers slowly.
std::vector<float> Engine() {
  const int n = static_cast<int>(kRate);
  std::vector<float> out(static_cast<std::size_t>(n));
  float peak = 0.0f;
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double throb = 0.65 + 0.35 * std::sin(2.0 * kPi * 25.0 * t);
    const double wobble = 1.0 + 0.1 * std::sin(2.0 * kPi * 3.0 * t);
    double v = 0.0;
    for (int k = 1; k <= 10; ++k) v += std::sin(2.0 * kPi * 50.0 * k * t + 0.3 * k) / k;
    v += 0.3 * std::sin(2.0 * kPi * 275.0 * t);
    const float sample = static_cast<float>(throb * wobble * v);
    out[static_cast<std::size_t>(i)] = sample;
    peak = std::max(peak, std::fabs(sample));
  }
  // A buzz is loud for its peak: under the effects, not beside them.
  for (float& v : out) v = v * 0.5f / peak;
  return out;
}

// A bang: a thump under a burst of rumbling noise.
std::vector<float> Explosion() {
  Buffer b(1.2);
  b.Noise(0.0, 1.2, 0.85, {0.003, 0.3}, 1.0);
  b.Noise(0.0, 0.08, 0.2, {0.001, 0.03}, 0.6);
  b.Tone(0.0, 0.6, 90, 35, Wave::Sine, {0.002, 0.2}, 0.9);
  return b.Normalised(0.85f);
}

// Eight seconds at 120 beats a minute: C, A minor, F, G, one bar each, with
// a bass, plucked chords, a little tune and a hi-hat. Notes that ring past
// the end come back in at the start, so the loop has no seam.
std::vector<float> Music() {
  constexpr double beat = 0.5;
  Buffer b(16 * beat, /*wrap=*/true);
  const int roots[4] = {48, 45, 41, 43};
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int tune[16] = {76, 74, 72, 74, 76, 76, 72, 69, 69, 72, 77, 76, 74, 71, 74, 79};
  for (int bar = 0; bar < 4; ++bar) {
    for (int k = 0; k < 4; ++k) {
      const double t = (bar * 4 + k) * beat;
      const int bass = roots[bar] + (k % 2 ? 7 : 0);
      b.Tone(t, beat * 0.95, Note(bass), Note(bass), Wave::Triangle, {0.005, 0.25}, 0.5);
      if (k % 2 == 1)
        for (int midi : chords[bar])
          b.Tone(t, beat * 0.9, Note(midi), Note(midi), Wave::Square, {0.004, 0.12}, 0.09);
      b.Noise(t + beat / 2, 0.06, 0.0, {0.001, 0.015}, 0.12);
      const int melody = tune[bar * 4 + k];
      b.Tone(t, beat * 1.4, Note(melody), Note(melody), Wave::Triangle, {0.01, 0.3}, 0.3, 5.0,
             0.003);
    }
  }
  return b.Normalised(0.6f);
}

using Maker = std::function<std::vector<float>()>;

const std::map<std::string, Maker, std::less<>>& Makers() {
  static const std::map<std::string, Maker, std::less<>> makers = {
      {Sounds::kCoin, Coin},
      {Sounds::kStrokeCut, StrokeCut},
      {Sounds::kWheelOff, WheelOff},
      {Sounds::kGameOver, GameOver},
      {Sounds::kCountdownTick, CountdownTick},
      {Sounds::kFinish, Finish},
      {Sounds::kEngine, Engine},
      {Sounds::kMusic, Music},
      {Sounds::kExplosion, Explosion},
  };
  return makers;
}

std::map<std::string, std::shared_ptr<platform::AudioClip>, std::less<>>& Made() {
  static std::map<std::string, std::shared_ptr<platform::AudioClip>, std::less<>> made;
  return made;
}

// A fresh program run makes its clips anew (a test may have written into one).
const bool kRegistered = platform::SharedState::Register("Sounds", [] { Made().clear(); });

}  // namespace

std::shared_ptr<platform::AudioClip> Sounds::Get(std::string_view name) {
  auto& made = Made();
  if (const auto it = made.find(name); it != made.end()) return it->second;
  const auto maker = Makers().find(name);
  if (maker == Makers().end()) {
    platform::Debug::LogError("Sounds: there is no sound named '" + std::string(name) + "'");
    return nullptr;
  }
  auto clip = platform::AudioClip::Create(maker->first, maker->second(), 1, kSampleRate);
  made.emplace(maker->first, clip);
  return clip;
}

std::vector<std::shared_ptr<platform::AudioClip>> Sounds::Effects() {
  return {Get(kCoin),     Get(kStrokeCut),     Get(kWheelOff),
          Get(kGameOver), Get(kCountdownTick), Get(kFinish)};
}

const std::vector<std::string>& Sounds::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& entry : Makers()) out.push_back(entry.first);
    return out;
  }();
  return names;
}

}  // namespace game
