/*
 * Turns changes in the live sources into calls on a MixerDevice. Poll moves each source on in
 * time, then Present compares it with its Track, the state last handed over, and starts, halts or
 * re-levels its channel. A null device_ means silence, yet starts still enter the play record.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/internal/audio/mixer_device.h"
#include "platform/time/time.h"

namespace platform {
namespace {

float HeardVolume(const AudioSource& s) {
  return s.mute() ? 0.0f : s.volume() * AudioListener::volume();
}

}  // namespace

AudioSystem::AudioSystem(bool silent) {
  if (silent) return;
  std::string error;
  device_ = MixerDevice::Open(driver_, error);
  if (device_) {
    Debug::Log("Audio: playing through the '" + driver_ + "' driver");
  } else {
    Debug::LogWarning("Audio: cannot start (" + error + "); the game runs without sound");
  }
}

AudioSystem::AudioSystem(const std::string& recordPath) {
  std::string error;
  device_ = MixerDevice::Record(recordPath, error);
  if (device_) {
    driver_ = "recording";
    Debug::Log("Audio: recording into " + recordPath);
  } else {
    Debug::LogError("Audio: cannot record (" + error + "); the game runs without sound");
  }
}

// Defined here because the header only forward-declares MixerDevice, and unique_ptr needs the
// whole type to delete it.
AudioSystem::~AudioSystem() = default;

void AudioSystem::Poll() {
  if (AudioListener::pause()) return;
  const double dt = Time::unscaledDeltaTime();
  for (AudioSource* s : AudioSource::Live()) s->Advance(dt);
}

void AudioSystem::Present() {
  const bool paused = AudioListener::pause();
  if (device_ && paused != devicePaused_) device_->SetPaused(paused);
  devicePaused_ = paused;

  for (AudioSource* s : AudioSource::Live()) {
    Track& t = tracks_[s];
    // A changed play count marks a new start even if the source was already playing. A count that
    // went from 3 to 5 within the frame still differs just once, so it gives one Play and one
    // record.
    if (s->playing_ && s->playCount_ != t.playCount) {
      t.playCount = s->playCount_;
      t.playing = true;
      t.volume = HeardVolume(*s);
      Record(*s);
      if (device_) {
        if (t.channel < 0) t.channel = device_->AllocateChannel();
        device_->Play(t.channel, s->clip_, s->loop_, t.volume, paused);
      }
    } else if (!s->playing_) {
      // Taking the count over here means that a source started and stopped within one frame is
      // neither played nor recorded.
      t.playCount = s->playCount_;
      if (t.playing && device_) device_->Halt(t.channel);
      t.playing = false;
    } else if (device_) {
      const float v = HeardVolume(*s);
      if (v != t.volume) device_->SetVolume(t.channel, v);
      t.volume = v;
    }
  }
  // A recording hears this frame's time of the mix; a device hears on its own.
  if (device_) device_->Advance(Time::unscaledDeltaTime());
}

// Must run before the source's memory is reused: tracks_ is keyed by address, so a leftover Track
// would pass its count and channel on to a new source there.
void AudioSystem::Forget(AudioSource* source) {
  const auto it = tracks_.find(source);
  if (it == tracks_.end()) return;
  if (device_ && it->second.channel >= 0) device_->FreeChannel(it->second.channel);
  tracks_.erase(it);
}

void AudioSystem::Record(const AudioSource& s) {
  if (played_.size() >= kMaxRecords) {
    Debug::LogWarning("Audio: the play record is full; its older half is dropped");
    // Dropping 5000 at once shifts the vector once per 5000 starts instead of at every start.
    played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(kMaxRecords / 2));
  }
  AudioPlayRecord r;
  r.clip = s.clip_ ? s.clip_->name() : "";
  r.source = s.gameObject() ? s.name() : "";
  r.volume = s.volume_;
  r.loop = s.loop_;
  r.mute = s.mute_;
  r.paused = AudioListener::pause();
  r.frame = Time::frameCount();
  played_.push_back(std::move(r));
}

std::vector<AudibleSound> AudioSystem::Audible() const {
  std::vector<AudibleSound> out;
  if (AudioListener::pause()) return out;
  for (const AudioSource* s : AudioSource::Live()) {
    const float v = HeardVolume(*s);
    if (s->playing_ && v > 0.0f) out.push_back({s->clip_ ? s->clip_->name() : "", s->name(), v});
  }
  return out;
}

}  // namespace platform

namespace platform {

int AudioSystem::PlayingOnDevice() const {
  if (!device_) return 0;
  int n = 0;
  // track.playing is tested first because a track that never started has no channel yet. While the
  // mixer is paused the result is 0.
  for (const auto& [source, track] : tracks_)
    if (track.playing && device_->Playing(track.channel)) ++n;
  return n;
}

}  // namespace platform
