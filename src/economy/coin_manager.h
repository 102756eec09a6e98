#pragma once
// The coin balance, for the whole program: loaded from the store when a
// coin display is created, shown in the text of the newest display, and
// stored again on every change. Coins come and go through the wallet
// (`CoinPurse::Pay`), which changes `coins` and calls CoinUpdate().
// A game-over screen's display shows the coins won or lost in the run
// instead of the balance. A run is a launch: what changes the balance while
// a car drives (coins picked up, a finish's stars) counts from the first
// change after the launch; what changes it while none drives (a purchase, a
// daily reward, a mission, a free-coins video) moves `currentCoins` along
// with it and so never counts. Hidden, the panel hands the showing back to
// the display that was showing before it; while it shows, the scene's
// balance under it is kept up to date as well.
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
  /// The balance in coins, read from "coins" when a display is created; every change stores it.
  static int coins;
  /// The object whose text shows the balance: the newest shown display's; run time.
  static platform::Ref<platform::GameObject> c;
  /// Coins a won-coins panel counts from: the balance as the run began, moved by purchases.
  static int currentCoins;
  /// This display shows a run's winnings, not the balance; set by the scene.
  bool isGameOverScreen = false;
  /// isGameOverScreen of the display that shows now; run time.
  static bool isGameOver;
  /// Real seconds a new balance takes to count up; 0 shows it at once. Set by the scene.
  float countUpSeconds = 0.0f;
  /// Real seconds the figure's tick lasts when the balance rises: it swells and settles back.
  float tickSeconds = 0.25f;

  // How much larger than its size the figure shows now (0 when still).
  float tickSwell() const;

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
  // The balance as the last change left it, and the launch (the workshop's
  // play count) whose run has changed it.
  static int seen_;
  static constexpr int kNoRun = -1;
  static int run_;

  // The balance has changed since `before`: a run's winnings, or not.
  static void Count(int before);
  // The run of the car driving now has won or lost coins.
  static bool RunHasWon();
  // The newest display that is shown, other than `besides`.
  static Coin_manager* Showing(const Coin_manager* besides, bool balanceOnly);

  void Display(std::int64_t value);
  void Write(std::int64_t value);

  bool awoken_ = false;
  std::int64_t displayed_ = 0;
  std::int64_t from_ = 0;
  std::int64_t to_ = 0;
  float elapsed_ = 0.0f;
  bool counting_ = false;
  bool written_ = false;
  // Real seconds into the tick; at tickSeconds or past it, none runs.
  float tick_ = 1e9f;
  // The figure's own scale, which a tick swells from and settles back to.
  platform::Vector3 rest_{1.0f, 1.0f, 1.0f};
};

}  // namespace game
