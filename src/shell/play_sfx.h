#pragma once
// The scene's one player of short effects, asked by number (SoundEffects):
// it puts the effect's clip into its audio source and starts it, cutting
// off the one before, so of two effects asked in one frame only the later
// is heard. With none in the scene, effects are not heard.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace game {

class PlaySfx : public platform::Behaviour {
 public:
  /// The live player, set as it is made; null once it is gone.
  static platform::Ref<PlaySfx> instance;
  /// The effects by number (SoundEffects::kCoin ..); at least six; set by the scene.
  std::vector<std::shared_ptr<platform::AudioClip>> clips;

  // One effect by number, if a player lives and the game-over stop allows it.
  static void Play(int number);
  // Plays clips[number] on this object's audio source.
  void PlaySound(int number);

  void Awake() override;
  void OnDestroy() override;

  static void ResetShared();

 private:
  platform::AudioSource* source_ = nullptr;
};

}  // namespace game
