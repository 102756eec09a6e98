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
  platform::Ref<platform::Image> starsController;
  std::array<platform::Ref<platform::GameObject>, 3> stars;
  int defaultLength = 1000;
  std::string starAnimationName;
  platform::Ref<platform::GameObject> getThreeStars;
  std::array<bool, 3> animationPlayed{false, false, false};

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
