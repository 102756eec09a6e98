/*
 * Joins the effect numbers gameplay asks for to clips on an audio source. Awake puts a callback
 * into SoundEffects::player, which leads to PlaySound, and OnDestroy takes it out again.
 */
#include "shell/play_sfx.h"

#include <string>

#include "base/sound_effects.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/core/shared_state.h"

namespace game {

platform::Ref<PlaySfx> PlaySfx::instance;

namespace {
const bool kRegistered = platform::SharedState::Register("PlaySfxInstance", &PlaySfx::ResetShared);
}  // namespace

void PlaySfx::ResetShared() {
  instance = nullptr;
}

void PlaySfx::Play(int number) {
  SoundEffects::Play(number);
}

void PlaySfx::Awake() {
  instance = this;
  source_ = gameObject()->GetComponent<platform::AudioSource>();
  // The callback holds a Ref, not a bare pointer, so a call after this object has gone does
  // nothing.
  KRAYLO_EXPECT(source_, "PlaySfx: no audio source beside the effects player");
  // Gameplay asks SoundEffects, below this layer; the player answers it.
  SoundEffects::player = [self = platform::Ref<PlaySfx>(this)](int number) {
    if (PlaySfx* p = self.get()) p->PlaySound(number);
  };
}

void PlaySfx::OnDestroy() {
  // If a newer player has taken over, its callback must outlive this one.
  if (instance.get() == this) {
    instance = nullptr;
    SoundEffects::player = nullptr;
  }
}

void PlaySfx::PlaySound(int number) {
  // The range is tested before indexing, and an empty slot counts as unknown: with six clips, 0 to
  // 5 can pass, -1 and 6 cannot.
  const bool known = number >= 0 && number < static_cast<int>(clips.size()) &&
                     clips[static_cast<std::size_t>(number)];
  KRAYLO_EXPECT(known, "PlaySfx: there is no effect " + std::to_string(number));
  if (!known || !source_) return;
  source_->SetClip(clips[static_cast<std::size_t>(number)]);
  source_->Play();
}

}  // namespace game
