#include "scenes/sound_controls.h"

#include "content/sounds.h"
#include "platform/audio/audio_source.h"
#include "scenes/controls.h"
#include "scenes/placements.h"
#include "shell/dont_destroy_load.h"

namespace game {
namespace {

using platform::AudioSource;
using platform::GameObject;

// The mix's levels: the music, like the engine hum, sits well under the
// effects. The mixer's limiter catches the moments where everything sounds
// at once.
constexpr float kMusicVolume = 0.3f;
constexpr float kEffectsVolume = 0.85f;

platform::Template MusicPlayer() {
  return {"Music", [](GameObject& go) {
            auto* music = go.AddComponent<AudioSource>();
            music->SetClip(Sounds::Get(Sounds::kMusic));
            music->SetLoop(true);
            music->SetVolume(kMusicVolume);
            music->playOnAwake = true;
            // One music for the whole run, whichever scene comes next.
            go.AddComponent<DontDestroyLoad>();
          }};
}

}  // namespace

SoundControls BuildSoundControls(platform::Transform& canvas) {
  return BuildSoundControls(canvas, Placements::CornerButton(Placements::kSoundSlot));
}

SoundControls BuildSoundControls(platform::Transform& canvas, const platform::UiPlace& corner) {
  SoundControls c;
  GameObject* holder = platform::UiFactory::CreateObject("Sound", &canvas, {.size = {0, 0}});
  c.sound = holder->AddComponent<Sound>();
  c.sound->sound = MusicPlayer();
  c.on = Icon("SoundOn", &canvas, corner, "icon_sound_on");
  c.off = Icon("SoundOff", &canvas, corner, "icon_sound_off");
  c.sound->buttons = {c.on, c.off};
  // Each button gives way to the other as it does its part.
  auto swap = [on = platform::Ref<GameObject>(c.on),
               off = platform::Ref<GameObject>(c.off)](bool muted) {
    if (on) on->SetActive(!muted);
    if (off) off->SetActive(muted);
  };
  OnClick(c.on, [mute = Call(*c.sound, &Sound::Mute), swap] {
    mute();
    swap(true);
  });
  OnClick(c.off, [play = Call(*c.sound, &Sound::Play), swap] {
    play();
    swap(false);
  });

  GameObject* player = GameObject::Create("Sfx");
  auto* source = player->AddComponent<AudioSource>();
  source->SetVolume(kEffectsVolume);
  c.effects = player->AddComponent<PlaySfx>();
  c.effects->clips = Sounds::Effects();
  return c;
}

}  // namespace game
