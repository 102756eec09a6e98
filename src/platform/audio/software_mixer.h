#pragma once
// Mixes the playing voices into one stream and keeps the sum within full
// scale: several loud sounds at once (an effect over the music and the
// engine) are turned down together for a moment instead of clipping. Plain
// arithmetic, no device: the sound card's callback and a recording of a
// headless run mix through the same code, so what a test hears is what a
// player hears.
#include <memory>
#include <vector>

namespace platform {

class AudioClip;

class SoftwareMixer {
 public:
  // The loudest sample the mix ever holds.
  static constexpr float kCeiling = 0.98f;

  // rate: output frames a second; channels: values per output frame (1 or 2).
  SoftwareMixer(int rate, int channels);

  int rate() const { return rate_; }
  int channels() const { return channels_; }

  // A voice plays one clip at a time; its number stays valid until freed.
  int AddVoice();
  void FreeVoice(int voice);
  // From the clip's beginning, cutting off whatever the voice played.
  void Play(int voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume);
  void Halt(int voice);
  void SetVolume(int voice, float volume);
  // Paused, the mix is silence and every voice holds its place.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  bool Playing(int voice) const;

  // Writes frames × channels interleaved values into out.
  void Mix(float* out, int frames);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in the clip's frames
    bool loop = false;
    bool active = false;
    bool used = false;
    float volume = 0.0f;  // asked for
    float heard = 0.0f;   // glides to volume, so a change does not click
  };
  void AddVoiceInto(Voice& v, float* frame);

  int rate_;
  int channels_;
  bool paused_ = false;
  float gain_ = 1.0f;  // the limiter's, recovering towards 1
  float release_;      // the share of the way back to 1 a frame recovers
  float glide_;
  std::vector<Voice> voices_;
};

}  // namespace platform
