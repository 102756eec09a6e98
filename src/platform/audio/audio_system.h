#pragma once
// Playback for every AudioSource: moves sources on in real time at the start
// of a frame and hands the frame's changes to the sound device at its end,
// so that of two plays on one source in one frame only the later is heard.
// Silent, it plays nothing and only records; a device that cannot start
// (no sound card, no driver at all) makes it silent too, with a log line.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"

namespace platform {

class AudioSource;
class MixerDevice;

// One start of a clip, as it reached the device (or would have).
struct AudioPlayRecord {
  std::string clip;
  std::string source;  // the source's object name
  float volume = 0.0f;
  bool loop = false;
  bool mute = false;
  bool paused = false;  // the listener was paused: it waits to be heard
  std::int64_t frame = 0;
};

// A source heard at this moment, with its volume after the listener's.
struct AudibleSound {
  std::string clip;
  std::string source;
  float volume = 0.0f;
};

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(bool silent);
  // Mixes into a WAV file at `recordPath` instead of a device, by the game's
  // own frame times, so a headless run leaves a recording of what a player
  // would have heard. A file that cannot be written leaves it silent, logged.
  explicit AudioSystem(const std::string& recordPath);
  ~AudioSystem() override;

  int order() const override { return 50; }
  void Poll() override;
  void Present() override;

  bool silent() const { return device_ == nullptr; }
  // The driver in use ("dummy" on a machine without sound, "recording" into
  // a file), empty when silent.
  const std::string& driver() const { return driver_; }

  const std::vector<AudioPlayRecord>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }
  std::vector<AudibleSound> Audible() const;
  // Sources the sound device itself reports as playing (0 when silent).
  int PlayingOnDevice() const;

  static constexpr std::size_t kMaxRecords = 10000;

 private:
  friend class AudioSource;
  struct Track {
    std::uint64_t playCount = 0;
    bool playing = false;
    int channel = -1;
    float volume = -1.0f;
  };
  void Forget(AudioSource* source);
  void Record(const AudioSource& source);

  std::unique_ptr<MixerDevice> device_;
  std::string driver_;
  std::unordered_map<const AudioSource*, Track> tracks_;
  std::vector<AudioPlayRecord> played_;
  bool devicePaused_ = false;
};

}  // namespace platform
