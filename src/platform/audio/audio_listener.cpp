/*
 * Holds one pause flag and one master volume for the whole program, and registers a callback that
 * puts both back to their defaults.
 */
#include "platform/audio/audio_listener.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/shared_state.h"

namespace platform {
namespace {

struct State {
  bool pause = false;
  float volume = 1.0f;
};

State& S() {
  static State s;
  return s;
}

const bool kRegistered = SharedState::Register("AudioListener", [] { S() = State{}; });

}  // namespace

bool AudioListener::pause() {
  return S().pause;
}
void AudioListener::SetPause(bool paused) {
  S().pause = paused;
}
float AudioListener::volume() {
  return S().volume;
}

void AudioListener::SetVolume(float volume) {
  // NaN fails both comparisons below, so without this check it would be stored unchanged.
  if (std::isnan(volume)) {
    Debug::LogError("AudioListener: a volume that is not a number is ignored");
    return;
  }
  S().volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

}  // namespace platform
