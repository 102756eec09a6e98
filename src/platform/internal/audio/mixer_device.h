#pragma once
#include "platform/internal/guard.h"
// Where the mix goes: the sound card, through SDL's audio callback, or a
// recording of a headless run, a WAV file that grows by each frame's time of
// the manual clock. Both mix with the same SoftwareMixer, one voice per
// source. Private to the audio folder: nothing outside it sees SDL.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/software_mixer.h"

namespace platform {

class AudioClip;

class MixerDevice {
 public:
  // Opens the default device; without one, SDL's dummy driver (plays into
  // nothing, but the mixer runs). Null with a reason when neither starts.
  static std::unique_ptr<MixerDevice> Open(std::string& driver, std::string& error);
  // Mixes into a WAV file (mono, 32-bit float, Sounds' rate) instead of a
  // device; the mix moves on only by Advance. Null with a reason when the
  // file cannot be written.
  static std::unique_ptr<MixerDevice> Record(const std::string& path, std::string& error);
  static constexpr int kRecordRate = 22050;
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  int AllocateChannel();
  void FreeChannel(int channel);
  // Volume 0..1. While paused the clip waits at its beginning.
  bool Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
            bool paused);
  void Halt(int channel);
  void SetVolume(int channel, float volume);
  void SetPaused(bool paused);
  bool Playing(int channel) const;
  // A recording takes in `seconds` more of the mix; a device mixes on its
  // own and ignores this.
  void Advance(double seconds);

 private:
  explicit MixerDevice(int rate, int channels) : mixer_(rate, channels) {}
  static void Callback(void* self, std::uint8_t* stream, int bytes);
  void WriteHeader();

  mutable std::mutex lock_;  // the callback mixes on the audio thread
  SoftwareMixer mixer_;
  bool ownsAudioSubsystem_ = false;
  std::uint32_t deviceId_ = 0;
  std::FILE* record_ = nullptr;
  double owed_ = 0.0;  // recorded frames due but not yet whole
  std::uint32_t recordedFrames_ = 0;
  std::vector<float> buffer_;
};

}  // namespace platform
