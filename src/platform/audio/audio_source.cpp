/*
 * Keeps each source's playback state as plain numbers and makes no sound itself. A source enters a
 * shared list on construction and leaves it on destruction; AudioSystem walks that list to advance
 * the positions and to notice new plays.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

std::vector<AudioSource*>& Registry() {
  static std::vector<AudioSource*> live;
  return live;
}

}  // namespace

AudioSource::AudioSource() {
  Registry().push_back(this);
}

AudioSource::~AudioSource() {
  std::erase(Registry(), this);
  if (Engine* engine = Engine::Current())
    if (AudioSystem* audio = engine->GetSystem<AudioSystem>()) audio->Forget(this);
}

const std::vector<AudioSource*>& AudioSource::Live() {
  return Registry();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves playback running; another one, null included, stops it and
  // rewinds to 0.
  if (clip == clip_) return;
  clip_ = std::move(clip);
  Stop();
}

void AudioSource::SetVolume(float volume) {
  if (std::isnan(volume)) {
    Debug::LogError("AudioSource on '" + name() + "': a volume that is not a number is ignored");
    return;
  }
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
  if (!clip_) {
    Debug::LogWarning("AudioSource on '" + name() + "': Play() without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("AudioSource on '" + name() + "': cannot play while switched off");
    return;
  }
  playing_ = true;
  time_ = 0.0;
  // A restart leaves playing_ true, so the raised count is what tells AudioSystem::Present to
  // begin the clip again.
  ++playCount_;
  // Headless runs and tests may have no audio installed: the silent system
  // then keeps track of playback and records what played.
  if (Engine* engine = Engine::Current()) engine->GetOrAddSystem<AudioSystem>(true);
}

void AudioSource::Stop() {
  playing_ = false;
  time_ = 0.0;
}

void AudioSource::Advance(double dt) {
  if (!playing_ || !clip_) return;
  time_ += dt;
  const double length = clip_->length();
  if (time_ < length) return;
  if (loop_ && length > 0.0) {
    // Keeps the overshoot so that a loop stays in time: a 2 s clip at 1.9 s, moved on by 0.3 s,
    // continues at 0.2 s. A clip of length 0 has no valid remainder and stops instead, even when
    // looping.
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::DumpFields(nlohmann::json& out) const {
  out["clip"] = clip_ ? clip_->name() : "";
  out["volume"] = volume_;
  out["loop"] = loop_;
  out["mute"] = mute_;
  out["isPlaying"] = playing_;
  out["time"] = time_;
}

}  // namespace platform
