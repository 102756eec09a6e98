#include "garage/coin_manager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/coin_purse.h"
#include "base/label.h"
#include "base/stored_preferences.h"
#include "platform/core/shared_state.h"

namespace game {

int Coin_manager::coins = 0;
platform::Ref<platform::GameObject> Coin_manager::c;
int Coin_manager::currentCoins = 0;
bool Coin_manager::isGameOver = false;
bool Coin_manager::balanceRead_ = false;

namespace {
const bool kRegistered =
    platform::SharedState::Register("Coin_manager", &Coin_manager::ResetShared);
// The ad manager sits below the garage and pays its coins through this.
const bool kPays = CoinPurse::SetPayer([](int n) {
  Coin_manager::coins += n;
  Coin_manager::CoinUpdate();
});
}  // namespace

void Coin_manager::ResetShared() {
  coins = 0;
  c = nullptr;
  currentCoins = 0;
  isGameOver = false;
  balanceRead_ = false;
}

void Coin_manager::Awake() {
  isGameOver = isGameOverScreen;
  coins = StoredPreferences::GetInt(StoredPreferences::kCoins);
  balanceRead_ = true;
  c = gameObject();
  // Taken before the first showing, so a game-over display starts at 0 and
  // not at the difference from the last scene's balance.
  currentCoins = coins;
  CoinUpdate();
}

std::string Coin_manager::Shown() {
  if (!isGameOver) return std::to_string(coins);
  // Widened, so that no pair of balances overflows the difference.
  const std::int64_t won = static_cast<std::int64_t>(coins) - currentCoins;
  return std::to_string(won < 0 ? -won : won);
}

void Coin_manager::CoinUpdate() {
  // Until a display has read the stored balance this run, `coins` only
  // holds what was paid since the start: it is added to the stored balance,
  // never written over it.
  if (!balanceRead_) {
    coins += StoredPreferences::GetInt(StoredPreferences::kCoins);
    balanceRead_ = true;
  }
  StoredPreferences::SetInt(StoredPreferences::kCoins, coins);
  SetLabel(c.get(), Shown());
}

}  // namespace game
