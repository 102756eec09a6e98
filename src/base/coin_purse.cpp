#include "base/coin_purse.h"

#include <string>

#include "base/bounds.h"
#include "platform/core/debug.h"

namespace game {
namespace {

// Constant-initialised, so the balance may hand its holder in from any
// file's start-up code. Not program state: a fresh program run keeps it.
constinit CoinPurse::Holder holder{};

}  // namespace

int CoinPurse::Added(int balance, long long coins) {
  return AddSaturated(balance, coins, 0, kMaxCoins);
}

bool CoinPurse::SetHolder(Holder h) {
  holder = h;
  return true;
}

void CoinPurse::Pay(long long coins) {
  if (!holder.pay) {
    platform::Debug::LogError("Coins: no coin balance to pay " + std::to_string(coins) +
                              " coins into");
    return;
  }
  holder.pay(coins);
}

int CoinPurse::Balance() {
  return holder.balance ? holder.balance() : 0;
}

}  // namespace game
