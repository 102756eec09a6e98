#pragma once
// The restart button of the game-over screen: the scene is loaded again,
// through the fade.
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class over_manager : public platform::Behaviour {
 public:
  /// The loading indicator, shown when the reload comes while the game is stopped; scene data.
  platform::Ref<platform::GameObject> loading;
  /// Stopped when it starts; scene data, none in the game's scenes.
  platform::Ref<platform::AudioSource> audioS;

  void Start() override;
  std::string TypeName() const override { return "over_manager"; }

  void Reload();
  void LoadLev();
};

}  // namespace game
