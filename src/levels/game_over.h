#pragma once
// The end of a run: the game-over sound and animation, the balance stored,
// the workshop and the camera stopped, and then the game held still. One
// per scene, reached through `g`.
#include "base/run_end.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace game {

// `isGameOver`, `Game_ov` and the shared `g` are GameOverShared's, so the
// workshop's fall check reaches them without the levels.
class Game_over : public GameOverShared {
 public:
  /// The game-over panel, shown with its clip as the run ends; set by the scene.
  platform::Ref<platform::GameObject> gm_sprite;

  void Start() override;
  std::string TypeName() const override { return "Game_over"; }

  void Game_ov() override;

 private:
  platform::Routine GameOverAnimation();
};

}  // namespace game
