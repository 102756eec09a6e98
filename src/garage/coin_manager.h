#pragma once
// The coin balance, for the whole program: loaded from the store when a
// coin display is created, shown in the text of the newest display, and
// stored again on every change. Whoever changes `coins` calls CoinUpdate().
// A game-over screen's display shows the coins won or lost since it came up
// instead of the balance.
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

  void Awake() override;

  // Stores the balance and shows it.
  static void CoinUpdate();
  // The words the display shows for the balance now.
  static std::string Shown();

  static void ResetShared();

 private:
  // A display has read the stored balance into `coins` in this run.
  static bool balanceRead_;
};

}  // namespace game
