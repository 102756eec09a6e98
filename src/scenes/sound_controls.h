#pragma once
// The sound of a play scene: the on and off buttons ("SoundOn", "SoundOff")
// in the top row, the run's music, and the effects player the gameplay
// asks by number.
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/ui_factory.h"
#include "shell/play_sfx.h"
#include "shell/sound.h"

namespace game {

struct SoundControls {
  Sound* sound = nullptr;
  /// Shown while sound is on; pressing it mutes.
  platform::GameObject* on = nullptr;
  /// Shown while muted; pressing it plays.
  platform::GameObject* off = nullptr;
  PlaySfx* effects = nullptr;
};

// The buttons stand at `place`: in the play scenes' top row unless a scene gives another.
SoundControls BuildSoundControls(platform::Transform& canvas, const platform::UiPlace& place);
SoundControls BuildSoundControls(platform::Transform& canvas);

}  // namespace game
