#pragma once
// Plays one clip at a time from an object: the music player, a button's
// engine hum, the effects player. Playback runs in real time (a stopped game
// clock does not stop the sound); only the listener's pause holds it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace platform {

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Another clip stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  // Kept within 0..1; a value that is not a number is logged and ignored.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // A muted source goes on playing, silently.
  bool mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // Start playing when switched on. Off by default: sources built in code
  // stay quiet until asked.
  bool playOnAwake = false;

  // From the beginning of the clip, also when already playing. A source
  // without a clip or switched off plays nothing (logged).
  void Play();
  void Stop();
  // True from Play until Stop or the end of a clip that does not loop; also
  // while the listener is paused.
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(time_); }

  void OnEnable() override;
  void OnDisable() override;
  void DumpFields(nlohmann::json& out) const override;
  std::string TypeName() const override { return "AudioSource"; }

 private:
  friend class AudioSystem;
  static const std::vector<AudioSource*>& Live();
  // Moves playback on by dt seconds of real time.
  void Advance(double dt);

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
  double time_ = 0.0;
  std::uint64_t playCount_ = 0;  // raised by every Play; the device restarts on a change
};

}  // namespace platform
