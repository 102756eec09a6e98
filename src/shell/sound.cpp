#include "shell/sound.h"

#include "base/game_clock.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/scene_check.h"
#include "platform/core/shared_state.h"

namespace game {

bool Sound::s = false;
bool Sound::mute = false;

namespace {
const bool kRegistered = platform::SharedState::Register("Sound", &Sound::ResetShared);

void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void Sound::ResetShared() {
  s = false;
  mute = false;
}

void Sound::Mute() {
  mute = true;
  platform::AudioListener::SetPause(true);
}

void Sound::Play() {
  mute = false;
  platform::AudioListener::SetPause(false);
}

// Nothing of the last scene's pause menu or game over holds this one. The
// clock then gives what the scene's own states say: 1, unless a workshop
// made before these controls is building, whose world must not run a frame.
void Sound::Awake() {
  GameClock::SceneBegins();
  GameClock::Apply();
}

// The buttons and the music are the scene's: they are handed over after the
// controls are made, so they are read at the first frame.
void Sound::Start() {
  KRAYLO_EXPECT(buttons[0] && buttons[1], "Sound: the scene gave no sound on and off buttons");
  Show(buttons[0], !mute);
  Show(buttons[1], mute);
  // Also a scene made while muted hears nothing of its own sounds.
  platform::AudioListener::SetPause(mute);
  if (s) return;
  KRAYLO_EXPECT(sound.build, "Sound: the scene gave no music player");
  if (!sound.build) return;
  platform::Instantiate(sound, transform()->position(), platform::Quaternion::identity());
  s = true;
}

}  // namespace game
