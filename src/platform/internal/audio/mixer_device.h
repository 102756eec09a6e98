#pragma once
#include "platform/internal/guard.h"
// The sound device through SDL_mixer, one mixer channel per source. Private
// to the audio folder: nothing outside it sees SDL.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class AudioClip;

class MixerDevice {
 public:
  // Opens the default device; without one, SDL's dummy driver (plays into
  // nothing, but the mixer runs). Null with a reason when neither starts.
  static std::unique_ptr<MixerDevice> Open(std::string& driver, std::string& error);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  int AllocateChannel();
  void FreeChannel(int channel);
  // Volume 0..1. False (logged) when the clip could not be converted.
  bool Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
            bool paused);
  void Halt(int channel);
  void SetVolume(int channel, float volume);
  void SetPaused(bool paused);
  bool Playing(int channel) const;

 private:
  MixerDevice() = default;
  struct Converted;
  Converted* Convert(const std::shared_ptr<const AudioClip>& clip);
  void DropExpired();

  bool ownsAudioSubsystem_ = false;
  bool mixerOpen_ = false;
  int channelCount_ = 0;
  std::vector<int> freeChannels_;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int deviceChannels_ = 0;
  std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
};

}  // namespace platform
