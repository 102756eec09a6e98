/*
 * Plays clips through SDL_mixer. Open starts SDL audio and the mixer, falls back to the dummy
 * driver if need be, and reads back the format the mixer really uses; Convert brings clips into
 * that format and caches the result for later plays. A caller takes a channel with
 * AllocateChannel, uses it for Play, Halt and SetVolume, and returns it with FreeChannel. The
 * destructor closes only what Open started.
 */
#include "platform/internal/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/core/debug.h"

namespace platform {

// A clip in the device's own sample format. The chunk points into pcm.
struct MixerDevice::Converted {
  // Weak, so that the cache does not keep a clip alive; DropExpired removes the entry once the
  // clip is gone.
  std::weak_ptr<const AudioClip> clip;
  std::uint64_t version = 0;
  std::vector<Uint8> pcm;
  Mix_Chunk* chunk = nullptr;
  ~Converted() {
    if (chunk) Mix_FreeChunk(chunk);  // also halts any channel still playing it
  }
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;

int ToMixerVolume(float volume) {
  // Rounds to the nearest of the mixer's steps from 0 to 128: 0.7 gives 89.6, adding 0.5 makes
  // 90.1, which is cut to 90.
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open(std::string& driver, std::string& error) {
  std::unique_ptr<MixerDevice> device(new MixerDevice());
  auto tryOpen = [&]() -> bool {
    // A subsystem that is already running belongs to other code, so it is not marked as owned and
    // stays up when this device closes.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
      }
      device->ownsAudioSubsystem_ = true;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
      error = Mix_GetError();
      // SDL picks its driver when the subsystem starts, so it has to be shut down again before a
      // second attempt can use another one.
      if (device->ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      device->ownsAudioSubsystem_ = false;
      return false;
    }
    device->mixerOpen_ = true;
    return true;
  };

  if (!tryOpen()) {
    // A machine without a sound card (a server, CI, a container) still gets
    // a running mixer: the dummy driver consumes the sound at the real rate.
    const std::string first = error;
    // Still running after the failed attempt means that it was running before Open, and shutting
    // it down here would cut off its owner.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
      error =
          first + " (the audio subsystem was started elsewhere, so the driver cannot be changed)";
      return nullptr;
    }
    Debug::Log("Audio: no sound device (" + first + "); falling back to the dummy driver");
    // The override priority makes the hint win even over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!tryOpen()) {
      error = first + "; dummy driver: " + error;
      return nullptr;
    }
  }

  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
    error = std::string("the mixer opened but reports no format: ") + Mix_GetError();
    return nullptr;  // the destructor closes what was opened
  }
  device->frequency_ = frequency;
  device->format_ = format;
  device->deviceChannels_ = channels;
  Mix_AllocateChannels(0);  // channels are handed out per source
  const char* name = SDL_GetCurrentAudioDriver();
  driver = name ? name : "";
  return device;
}

MixerDevice::~MixerDevice() {
  if (mixerOpen_) {
    Mix_HaltChannel(-1);
    // Frees the chunks while the mixer is still open; left to the member's own destructor, this
    // would happen only after Mix_CloseAudio.
    converted_.clear();
    Mix_AllocateChannels(0);
    Mix_CloseAudio();
  }
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerDevice::AllocateChannel() {
  if (!freeChannels_.empty()) {
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
  }
  // Channels are numbered from 0, so growing from 3 to 4 hands out channel 3.
  channelCount_ = Mix_AllocateChannels(channelCount_ + 1);
  return channelCount_ - 1;
}

void MixerDevice::FreeChannel(int channel) {
  if (channel < 0 || channel >= channelCount_) return;
  Mix_HaltChannel(channel);
  freeChannels_.push_back(channel);
}

void MixerDevice::DropExpired() {
  std::erase_if(converted_, [](const auto& entry) { return entry.second->clip.expired(); });
}

MixerDevice::Converted* MixerDevice::Convert(const std::shared_ptr<const AudioClip>& clip) {
  auto it = converted_.find(clip.get());
  // A new clip can get the address of one that died, so the key alone proves nothing: the locked
  // pointer must match too, and the version shows whether the samples have changed since the
  // conversion.
  if (it != converted_.end() && it->second->clip.lock() == clip &&
      it->second->version == clip->version())
    return it->second.get();
  DropExpired();

  auto entry = std::make_unique<Converted>();
  entry->clip = clip;
  entry->version = clip->version();
  std::vector<float> samples = clip->data();
  for (float& v : samples) v = std::clamp(v, -1.0f, 1.0f);
  const std::size_t bytes = samples.size() * sizeof(float);

  SDL_AudioCVT cvt;
  const int needed =
      SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), clip->frequency(),
                        format_, static_cast<Uint8>(deviceChannels_), frequency_);
  if (needed < 0) {
    Debug::LogError("Audio: clip '" + clip->name() +
                    "' cannot be converted for the device: " + SDL_GetError());
    return nullptr;
  }
  // SDL converts in place and may need more room on the way than the input takes, hence the
  // factor; without a conversion the samples fit as they are.
  entry->pcm.resize(bytes * static_cast<std::size_t>(needed ? cvt.len_mult : 1));
  if (bytes) std::memcpy(entry->pcm.data(), samples.data(), bytes);
  if (needed && bytes) {
    cvt.buf = entry->pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
      Debug::LogError("Audio: clip '" + clip->name() +
                      "' cannot be converted for the device: " + SDL_GetError());
      return nullptr;
    }
    // Cut to the real result before the chunk is made: Mix_QuickLoad_RAW keeps the pointer and
    // does not copy, so pcm must not be resized after that.
    entry->pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
  }
  if (!entry->pcm.empty()) {
    entry->chunk = Mix_QuickLoad_RAW(entry->pcm.data(), static_cast<Uint32>(entry->pcm.size()));
    if (!entry->chunk) {
      Debug::LogError("Audio: clip '" + clip->name() +
                      "' cannot be loaded into the mixer: " + Mix_GetError());
      return nullptr;
    }
  }
  Converted* raw = entry.get();
  converted_[clip.get()] = std::move(entry);
  return raw;
}

bool MixerDevice::Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                       float volume, bool paused) {
  if (channel < 0 || channel >= channelCount_ || !clip) return false;
  Converted* converted = Convert(clip);
  if (!converted) return false;
  Mix_HaltChannel(channel);
  if (!converted->chunk) return true;  // an empty clip: nothing to hear
  // Set before the start, so that the clip is not heard at the volume the channel had from its
  // last use.
  Mix_Volume(channel, ToMixerVolume(volume));
  if (Mix_PlayChannel(channel, converted->chunk, loop ? -1 : 0) < 0) {
    Debug::LogError("Audio: clip '" + clip->name() + "' cannot be played: " + Mix_GetError());
    return false;
  }
  // A channel starts running even while the others are paused, so it needs a pause of its own.
  if (paused) Mix_Pause(channel);
  return true;
}

void MixerDevice::Halt(int channel) {
  if (channel >= 0 && channel < channelCount_) Mix_HaltChannel(channel);
}

void MixerDevice::SetVolume(int channel, float volume) {
  if (channel >= 0 && channel < channelCount_) Mix_Volume(channel, ToMixerVolume(volume));
}

void MixerDevice::SetPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

bool MixerDevice::Playing(int channel) const {
  // Mix_Playing counts paused channels as playing, which is why the second test is needed.
  return channel >= 0 && channel < channelCount_ && Mix_Playing(channel) != 0 &&
         Mix_Paused(channel) == 0;
}

}  // namespace platform
