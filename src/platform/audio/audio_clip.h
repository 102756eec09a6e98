#pragma once
// A sound in memory: interleaved float samples (-1..1) at a sample rate. The
// game makes its clips in code at start-up; sources share them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  static constexpr int kMaxChannels = 8;

  // samples holds frames × channels values, channel after channel within a
  // frame. Impossible values are repaired with a logged message: channels is
  // kept within 1..kMaxChannels, a frequency below 1 becomes 44100, a
  // trailing partial frame is padded with silence, NaN becomes silence.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                           int channels, int frequency);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames (one value per channel) in the clip.
  int samples() const { return static_cast<int>(data_.size()) / channels_; }
  // Seconds.
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }

  // Overwrites frames from offsetFrames on; data past the end of the clip is
  // refused (logged) rather than growing it. False when nothing was written.
  bool SetData(const std::vector<float>& data, int offsetFrames);
  // Raised by SetData, so a device that converted the clip knows to redo it.
  std::uint64_t version() const { return version_; }

 private:
  AudioClip() = default;
  std::string name_;
  std::vector<float> data_;
  int channels_ = 1;
  int frequency_ = 44100;
  std::uint64_t version_ = 0;
};

}  // namespace platform
