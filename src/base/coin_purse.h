#pragma once
// The wallet: the one way coins come in or go out, wherever in the game. A
// pickup, a finish's stars, a mission, the daily reward, a free-coins video
// and its take-back, and every purchase go through Pay. The garage's
// `Coin_manager` holds the balance and hands in how to pay into it when the
// program starts, so code below the garage pays through here as well.
#include <climits>

namespace game {

class CoinPurse {
 public:
  // The most a balance holds; it never goes below 0.
  static constexpr int kMaxCoins = INT_MAX;
  // The balance after `coins` more (or fewer, when negative), held within
  // 0..kMaxCoins rather than wrapping.
  static int Added(int balance, long long coins);

  // Where the balance lives: paying into it, and reading it.
  struct Holder {
    void (*pay)(long long coins) = nullptr;
    int (*balance)() = nullptr;
  };
  // Set once, while the program starts; returns true so it can initialise
  // a constant.
  static bool SetHolder(Holder holder);

  // Adds coins (or takes them back, when negative), held within
  // 0..kMaxCoins; the balance is stored at once, inside the caller's store
  // batch when there is one, and shown. Without a balance to pay into, the
  // coins are logged as lost.
  static void Pay(long long coins);
  // The balance now; 0 without one.
  static int Balance();
  // A price the balance covers.
  static bool CanAfford(int price) { return Balance() >= price; }
};

}  // namespace game
