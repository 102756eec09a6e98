#pragma once
// The coin balance, for the whole program: loaded from the store when a
// coin display is created, shown in the text of the newest display, and
// stored again on every change. Whoever changes `coins` calls CoinUpdate().
// A game-over screen's display shows the coins won or lost instead of the
// balance: since the scene's balance came up, or since such a panel was last
// hidden (a finish panel shown again on the next level), or, in a scene
// without a balance, since it came up itself. Hidden, it hands the showing
// back to the display that was showing before it.
//
// A display with a count-up runs its number up to a higher balance over
// countUpSeconds of real time; the stored balance is written at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Coin_manager : public platform::Behaviour {
 public:
  static int coins;
  // The object whose text shows the balance: the newest display's.
  static platform::Ref<platform::GameObject> c;
  // The balance when that display was created.
  static int currentCoins;
  bool isGameOverScreen = false;
  // isGameOverScreen of the newest display.
  static bool isGameOver;
  // 0: a new balance shows at once.
  float countUpSeconds = 0.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::string TypeName() const override { return "Coin_manager"; }

  // Stores the balance and shows it.
  static void CoinUpdate();
  // The words the display shows for the balance now.
  static std::string Shown();
  static std::int64_t ShownValue();
  // The number this display shows now, also mid count-up.
  std::int64_t displayed() const { return displayed_; }

  static void ResetShared();

 private:
  // A display has read the stored balance into `coins` in this run.
  static bool balanceRead_;
  // Every display of the loaded scenes, oldest first.
  static std::vector<platform::Ref<Coin_manager>> displays_;

  void Display(std::int64_t value);
  void Write(std::int64_t value);

  bool awoken_ = false;
  std::int64_t displayed_ = 0;
  std::int64_t from_ = 0;
  std::int64_t to_ = 0;
  float elapsed_ = 0.0f;
  bool counting_ = false;
  bool written_ = false;
};

}  // namespace game
