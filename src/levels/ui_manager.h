#pragma once
// The ink gauge of a designed level: it shows the ink left of the level's
// budget, and its three stars drop one by one, the last first, as the ink
// left falls below three quarters, a half and a quarter. A finish is scored
// from the same gauge, so a star that has dropped is not awarded.
#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace game {

class UIManager : public platform::Behaviour {
 public:
  /// The ink gauge, filled by the share of the budget left; set by the scene.
  platform::Ref<platform::Image> starsController;
  /// The gauge's three stars, first to third, each lost with its clip; set by the scene.
  std::array<platform::Ref<platform::GameObject>, 3> stars;
  /// The level's ink budget, world units of road; the level manager sets it per level.
  int defaultLength = 1000;
  /// The clip a star plays when it is lost; set by the scene.
  std::string starAnimationName;
  /// Hidden when the gauge is reset; scene data, none in the game's scenes.
  platform::Ref<platform::GameObject> getThreeStars;
  /// Losses played: [0] the third star (below 3/4 fill), [1] the second, [2] the first.
  std::array<bool, 3> animationPlayed{false, false, false};

  /// The live gauge, set when it is created; none without one.
  static platform::Ref<UIManager> instance;

  void Awake() override;
  void Update() override;

  // No ink used, the gauge full and every star back.
  void ResetStars();

  // The gauge's fill for `used` ink of a budget, held within 0..1.
  static float Fill(int budget, float used);

  static void ResetShared();

 private:
  void LoseStar(int animation, int star);
};

}  // namespace game
