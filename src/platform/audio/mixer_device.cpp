/*
 * Drives one SoftwareMixer in either of two ways. Open lets SDL pull sound through Callback on
 * SDL's own audio thread, so the channel methods take lock_ before they touch the mixer. Record
 * opens no SDL device: Advance pulls the sound instead, by the time it is given, and appends it to
 * a WAV file. The destructor ends whichever way was chosen.
 */
#include "platform/internal/audio/mixer_device.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/core/debug.h"

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;
constexpr int kWavHeaderBytes = 44;

// Writes the lowest byte first, as WAV requires, whatever the machine's own byte order: 0x12345678
// becomes 78 56 34 12.
void PutU32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU16(std::uint8_t* at, std::uint16_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

void MixerDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<MixerDevice*>(self);
  const std::lock_guard guard(device->lock_);
  // SDL counts bytes and the mixer counts frames: 8192 bytes of stereo floats are 2048 values, or
  // 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float)) / device->mixer_.channels();
  device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

std::unique_ptr<MixerDevice> MixerDevice::Open(std::string& driver, std::string& error) {
  bool owns = false;
  std::uint32_t id = 0;
  SDL_AudioSpec have{};
  // A device opens paused: the callback runs only once it is let go below.
  std::unique_ptr<MixerDevice> device;
  // Either succeeds with device and id set, or undoes its own steps, so it can run a second time.
  // The audio subsystem is quit only if this call started it; owns remembers that.
  auto tryOpen = [&]() -> bool {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
      }
      owns = true;
    }
    device.reset(new MixerDevice(kFrequency, 2));
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBufferFrames;
    want.callback = &MixerDevice::Callback;
    want.userdata = device.get();
    // Only the rate may differ from what was asked. SDL converts format and channel count itself,
    // so Callback can rely on stereo floats.
    id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
      error = SDL_GetError();
      if (owns) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      owns = false;
      device.reset();
      return false;
    }
    return true;
  };

  if (!tryOpen()) {
    // A machine without a sound card (a server, CI, a container) still gets
    // a running mixer: the dummy driver consumes the sound at the real rate.
    const std::string first = error;
    // A failed tryOpen has already quit a subsystem it started, so one still running belongs to
    // other code and must not be shut down here.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) {
      error =
          first + " (the audio subsystem was started elsewhere, so the driver cannot be changed)";
      return nullptr;
    }
    Debug::Log("Audio: no sound device (" + first + "); falling back to the dummy driver");
    // SDL reads this hint when the audio subsystem starts, which the next tryOpen does. The
    // override priority makes it win over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!tryOpen()) {
      error = first + "; dummy driver: " + error;
      return nullptr;
    }
  }
  // The device may have taken another rate; the mixer follows it.
  if (have.freq != kFrequency) {
    // Callback reads mixer_, so it is kept out during the swap. No voice has been added yet, so
    // none is lost.
    SDL_LockAudioDevice(id);
    device->mixer_ = SoftwareMixer(have.freq, 2);
    SDL_UnlockAudioDevice(id);
  }
  // From here on the destructor quits the subsystem; until now tryOpen did so on failure.
  device->ownsAudioSubsystem_ = owns;
  device->deviceId_ = id;
  SDL_PauseAudioDevice(id, 0);
  const char* name = SDL_GetCurrentAudioDriver();
  driver = name ? name : "";
  return device;
}

std::unique_ptr<MixerDevice> MixerDevice::Record(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<MixerDevice> device(new MixerDevice(kRecordRate, 1));
  device->record_ = file;
  // Written at once, so a recording that never advances is still a valid, empty WAV file.
  device->WriteHeader();
  return device;
}

MixerDevice::~MixerDevice() {
  // Closing comes first: it ends the callbacks, which use this object, and SDL must still be
  // running for it.
  if (deviceId_ != 0) SDL_CloseAudioDevice(deviceId_);
  if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (record_) {
    WriteHeader();
    std::fclose(record_);
  }
}

// A WAV header for what has been recorded so far; rewritten as the file
// grows, so a run that ends early still leaves a file that reads.
void MixerDevice::WriteHeader() {
  std::uint8_t h[kWavHeaderBytes];
  const std::uint32_t dataBytes = recordedFrames_ * 4u;
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so 44 header bytes count as 36. With 1000 mono
  // frames of 4 bytes, the data size is 4000 and this field 4036.
  PutU32(h + 4, 36u + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutU32(h + 16, 16);
  PutU16(h + 20, 3);  // IEEE float
  PutU16(h + 22, 1);
  PutU32(h + 24, kRecordRate);
  PutU32(h + 28, kRecordRate * 4u);
  PutU16(h + 32, 4);
  PutU16(h + 34, 32);
  std::memcpy(h + 36, "data", 4);
  PutU32(h + 40, dataBytes);
  std::fseek(record_, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, record_);
  // Back to the end, or the next samples would overwrite those just after the header.
  std::fseek(record_, 0, SEEK_END);
}

void MixerDevice::Advance(double seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (!record_ || !(seconds > 0.0)) return;
  owed_ += seconds * kRecordRate;
  const int frames = static_cast<int>(owed_);
  if (frames <= 0) return;
  // The fraction stays owed, so rounding never adds up: 735.6 owed frames write 735 and carry 0.6
  // into the next call.
  owed_ -= frames;
  buffer_.resize(static_cast<std::size_t>(frames));
  mixer_.Mix(buffer_.data(), frames);
  std::fwrite(buffer_.data(), sizeof(float), buffer_.size(), record_);
  recordedFrames_ += static_cast<std::uint32_t>(frames);
  WriteHeader();
}

int MixerDevice::AllocateChannel() {
  // Adding a voice can move the whole voice list in memory, which must not happen while Callback
  // is mixing from it.
  const std::lock_guard guard(lock_);
  return mixer_.AddVoice();
}

void MixerDevice::FreeChannel(int channel) {
  const std::lock_guard guard(lock_);
  mixer_.FreeVoice(channel);
}

bool MixerDevice::Play(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                       float volume, bool /*paused: the mixer's own pause holds it*/) {
  if (!clip) return false;
  const std::lock_guard guard(lock_);
  mixer_.Play(channel, clip, loop, volume);
  return true;
}

void MixerDevice::Halt(int channel) {
  const std::lock_guard guard(lock_);
  mixer_.Halt(channel);
}

void MixerDevice::SetVolume(int channel, float volume) {
  const std::lock_guard guard(lock_);
  mixer_.SetVolume(channel, volume);
}

void MixerDevice::SetPaused(bool paused) {
  const std::lock_guard guard(lock_);
  mixer_.SetPaused(paused);
}

// Turns false by itself once a clip that does not loop has been mixed to its end, and is false for
// every channel while the mixer is paused.
bool MixerDevice::Playing(int channel) const {
  const std::lock_guard guard(lock_);
  return mixer_.Playing(channel);
}

}  // namespace platform
