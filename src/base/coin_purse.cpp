#include "base/coin_purse.h"

#include <string>

#include "base/bounds.h"
#include "platform/core/debug.h"

namespace game {
namespace {

// Constant-initialised, so the balance may hand its payer in from any file's
// start-up code. Not program state: a fresh program run keeps it.
constinit CoinPurse::Payer payer = nullptr;

}  // namespace

int CoinPurse::Added(int balance, long long coins) {
  return AddSaturated(balance, coins, 0, kMaxCoins);
}

bool CoinPurse::SetPayer(Payer p) {
  payer = p;
  return true;
}

void CoinPurse::Pay(int coins) {
  if (!payer) {
    platform::Debug::LogError("Coins: no coin balance to pay " + std::to_string(coins) +
                              " coins into");
    return;
  }
  payer(coins);
}

}  // namespace game
