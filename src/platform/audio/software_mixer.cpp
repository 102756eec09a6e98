/*
 * Keeps a pool of voices, addressed by index, and sums the active ones frame by frame. Mix clears
 * the output, lets AddVoiceInto resample each voice into it and move its position on, then applies
 * one limiter gain to all channels. Positions, volumes and the gain carry over between calls, so
 * the stream does not depend on how it is cut into blocks. Nothing here locks; callers on several
 * threads must take turns.
 */
#include "platform/audio/software_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace platform {
namespace {

// The limiter lets go over about a tenth of a second: fast enough not to
// duck the music for long after a bang, slow enough not to pump.
constexpr double kReleaseSeconds = 0.1;
// A volume change reaches its target over a few milliseconds.
constexpr double kGlideSeconds = 0.005;

}  // namespace

// Both shares are per-frame steps of an exponential approach, which covers about 63% of the
// distance in the given time. At 44100 frames a second the glide takes about 0.0045 of the
// remaining gap each frame.
SoftwareMixer::SoftwareMixer(int rate, int channels)
    : rate_(std::max(rate, 1)),
      channels_(std::clamp(channels, 1, 2)),
      release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * rate_)))),
      glide_(static_cast<float>(1.0 - std::exp(-1.0 / (kGlideSeconds * rate_)))) {}

// Reuses the lowest free slot before growing. Slots are never erased, so the other voices keep
// their numbers.
int SoftwareMixer::AddVoice() {
  for (std::size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].used) {
      voices_[i] = Voice{};
      voices_[i].used = true;
      return static_cast<int>(i);
    }
  voices_.push_back(Voice{});
  voices_.back().used = true;
  return static_cast<int>(voices_.size()) - 1;
}

void SoftwareMixer::FreeVoice(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  voices_[static_cast<std::size_t>(voice)] = Voice{};
}

void SoftwareMixer::Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop,
                         float volume) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  if (!v.used) return;
  v.clip = std::move(clip);
  v.position = 0.0;
  v.loop = loop;
  // An empty clip must not become active, since AddVoiceInto would read its first frame.
  v.active = v.clip && v.clip->samples() > 0;
  // Setting heard as well starts the clip at full level instead of gliding from the previous
  // sound's volume.
  v.volume = v.heard = std::clamp(volume, 0.0f, 1.0f);
}

void SoftwareMixer::Halt(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  Voice& v = voices_[static_cast<std::size_t>(voice)];
  v.active = false;
  v.clip.reset();
}

void SoftwareMixer::SetVolume(int voice, float volume) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
  voices_[static_cast<std::size_t>(voice)].volume = std::clamp(volume, 0.0f, 1.0f);
}

void SoftwareMixer::SetPaused(bool paused) {
  paused_ = paused;
}

bool SoftwareMixer::Playing(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
  return voices_[static_cast<std::size_t>(voice)].active && !paused_;
}

void SoftwareMixer::AddVoiceInto(Voice& v, float* frame) {
  const AudioClip& clip = *v.clip;
  const std::vector<float>& data = clip.data();
  const int frames = clip.samples();
  const int in = clip.channels();
  // Linear between the two clip frames around the position; the frame after
  // the last is the first again for a loop, silence otherwise.
  const int i0 = static_cast<int>(v.position);
  const float t = static_cast<float>(v.position - i0);
  const int i1 = i0 + 1 < frames ? i0 + 1 : (v.loop ? 0 : -1);
  auto value = [&](int index, int c) {
    if (index < 0) return 0.0f;
    // The last clip channel stands in for missing ones, so a mono clip sounds on both sides of a
    // stereo mix.
    return data[static_cast<std::size_t>(index) * static_cast<std::size_t>(in) +
                static_cast<std::size_t>(std::min(c, in - 1))];
  };
  // At position 2.25 this is 0.75 of frame 2 plus 0.25 of frame 3.
  auto sample = [&](int c) { return value(i0, c) * (1.0f - t) + value(i1, c) * t; };
  v.heard += (v.volume - v.heard) * glide_;
  if (channels_ == 1) {
    float mono = 0.0f;
    for (int c = 0; c < in; ++c) mono += sample(c);
    // Averaged, not summed: 0.8 left and 0.4 right give 0.6.
    frame[0] += v.heard * mono / static_cast<float>(in);
  } else {
    for (int c = 0; c < channels_; ++c) frame[c] += v.heard * sample(c);
  }

  // A clip at 22050 in a mix at 44100 moves on by 0.5, so it keeps its pitch and length.
  v.position += static_cast<double>(clip.frequency()) / rate_;
  if (v.position >= frames) {
    if (v.loop) {
      // Keeps the overshoot so the loop has no timing jump: 100.5 in a clip of 100 frames becomes
      // 0.5. The remainder also copes with a step longer than the clip.
      v.position = std::fmod(v.position, static_cast<double>(frames));
    } else {
      v.active = false;
      v.clip.reset();
    }
  }
}

void SoftwareMixer::Mix(float* out, int frames) {
  const std::size_t values = static_cast<std::size_t>(std::max(frames, 0) * channels_);
  // Voices add to what is there, so the buffer must start at zero; when paused, this is the
  // silence returned.
  std::fill(out, out + values, 0.0f);
  if (paused_) return;
  for (int f = 0; f < frames; ++f) {
    float* frame = out + static_cast<std::size_t>(f * channels_);
    for (Voice& v : voices_)
      if (v.active) AddVoiceInto(v, frame);
    float peak = 0.0f;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
    // Down at once to what keeps this frame within the ceiling, back up slowly.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    for (int c = 0; c < channels_; ++c) frame[c] *= gain_;
    gain_ += (1.0f - gain_) * release_;
  }
}

}  // namespace platform
