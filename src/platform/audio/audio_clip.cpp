/*
 * Builds clips whose fields agree with each other, and overwrites their samples in place. Create
 * mends bad arguments and logs each mend, whereas SetData refuses a write that does not fit. Both
 * pass samples through Repair, so data_ holds finite values in whole frames.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

#include "platform/core/debug.h"

namespace platform {
namespace {

// Infinities are silenced as well as NaN, while finite values beyond -1..1 pass unchanged. One
// warning covers the whole batch.
void Repair(std::vector<float>& samples, const std::string& name) {
  std::size_t bad = 0;
  for (float& v : samples) {
    if (std::isfinite(v)) continue;
    v = 0.0f;
    ++bad;
  }
  if (bad)
    Debug::LogWarning("AudioClip '" + name + "': " + std::to_string(bad) +
                      " samples were not numbers and play as silence");
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  if (channels < 1 || channels > kMaxChannels) {
    const int fixed = channels < 1 ? 1 : kMaxChannels;
    Debug::LogError("AudioClip '" + name + "': " + std::to_string(channels) +
                    " channels is impossible; using " + std::to_string(fixed));
    channels = fixed;
  }
  if (frequency < 1) {
    Debug::LogError("AudioClip '" + name + "': frequency " + std::to_string(frequency) +
                    " is impossible; using 44100");
    frequency = 44100;
  }
  // Channels must be fixed by now, as zero would make this modulo undefined. Seven stereo values
  // leave 1 over, so the size becomes 7 + 2 - 1 = 8.
  if (const std::size_t partial = samples.size() % static_cast<std::size_t>(channels)) {
    Debug::LogWarning("AudioClip '" + name + "': the last frame has only " +
                      std::to_string(partial) + " of " + std::to_string(channels) +
                      " channels; padded with silence");
    samples.resize(samples.size() + static_cast<std::size_t>(channels) - partial, 0.0f);
  }
  Repair(samples, name);
  clip->name_ = std::move(name);
  clip->data_ = std::move(samples);
  clip->channels_ = channels;
  clip->frequency_ = frequency;
  return clip;
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetFrames) {
  // A negative offset counts as 0 here, since the cast would wrap it to a huge index; the test
  // below still refuses it.
  const std::size_t begin = static_cast<std::size_t>(offsetFrames < 0 ? 0 : offsetFrames) *
                            static_cast<std::size_t>(channels_);
  if (offsetFrames < 0 || begin + data.size() > data_.size()) {
    Debug::LogError("AudioClip '" + name_ + "': SetData of " + std::to_string(data.size()) +
                    " values at frame " + std::to_string(offsetFrames) + " does not fit in " +
                    std::to_string(data_.size()) + " values; nothing written");
    return false;
  }
  std::vector<float> copy = data;
  Repair(copy, name_);
  std::copy(copy.begin(), copy.end(), data_.begin() + static_cast<std::ptrdiff_t>(begin));
  // Reached only after a write, so a refused call causes no new conversion.
  ++version_;
  return true;
}

}  // namespace platform
