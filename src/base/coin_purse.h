#pragma once
// How code below the garage pays coins into the balance: the ad manager's
// 100 coins for a video watched to the end. The garage's `Coin_manager`
// holds the balance and hands its way of paying in here when the program
// starts, so a payment goes through the usual coin rule: change `coins`,
// then CoinUpdate(), which stores and shows it.
namespace game {

class CoinPurse {
 public:
  using Payer = void (*)(int coins);

  // Set once, while the program starts; returns true so it can initialise
  // a constant.
  static bool SetPayer(Payer payer);
  // Adds coins (or takes them back, when negative). Without a balance to
  // pay into, the coins are logged as lost.
  static void Pay(int coins);
};

}  // namespace game
