#pragma once
// How code below the garage pays coins into the balance: the ad manager's
// 100 coins for a video watched to the end. The garage's `Coin_manager`
// holds the balance and hands its way of paying in here when the program
// starts, so a payment goes through the usual coin rule: change `coins`,
// then CoinUpdate(), which stores and shows it.
#include <climits>

namespace game {

class CoinPurse {
 public:
  // The most a balance holds; it never goes below 0.
  static constexpr int kMaxCoins = INT_MAX;
  // The balance after `coins` more (or fewer, when negative), held within
  // 0..kMaxCoins rather than wrapping. Every change of the balance goes
  // through here.
  static int Added(int balance, long long coins);

  using Payer = void (*)(int coins);

  // Set once, while the program starts; returns true so it can initialise
  // a constant.
  static bool SetPayer(Payer payer);
  // Adds coins (or takes them back, when negative). Without a balance to
  // pay into, the coins are logged as lost.
  static void Pay(int coins);
};

}  // namespace game
