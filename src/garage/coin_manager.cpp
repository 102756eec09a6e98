#include "garage/coin_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/coin_purse.h"
#include "base/label.h"
#include "base/stored_preferences.h"
#include "platform/core/shared_state.h"
#include "platform/time/time.h"

namespace game {

int Coin_manager::coins = 0;
platform::Ref<platform::GameObject> Coin_manager::c;
int Coin_manager::currentCoins = 0;
bool Coin_manager::isGameOver = false;
bool Coin_manager::balanceRead_ = false;
std::vector<platform::Ref<Coin_manager>> Coin_manager::displays_;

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
  displays_.clear();
}

void Coin_manager::Awake() {
  // A won-coins panel that comes up while the scene's balance is showing
  // counts from that balance's start, not from now: the coins the run won
  // were paid before the panel came up.
  const bool countsFromBalance = isGameOverScreen && c && !isGameOver;
  isGameOver = isGameOverScreen;
  coins = StoredPreferences::GetInt(StoredPreferences::kCoins);
  balanceRead_ = true;
  c = gameObject();
  // Taken before the first showing, so a game-over display starts at 0 and
  // not at the difference from the last scene's balance.
  if (!countsFromBalance) currentCoins = coins;
  std::erase_if(displays_, [](const auto& d) { return !d; });
  displays_.emplace_back(this);
  CoinUpdate();
}

void Coin_manager::OnEnable() {
  if (!awoken_) {
    awoken_ = true;  // Awake has just made it the display
    return;
  }
  // Shown again: the player looks here now.
  const bool countsFromBalance = isGameOverScreen && c && !isGameOver;
  isGameOver = isGameOverScreen;
  c = gameObject();
  if (isGameOverScreen && !countsFromBalance) currentCoins = coins;
  CoinUpdate();
}

void Coin_manager::OnDisable() {
  if (counting_) Write(to_);
  counting_ = false;
  if (c.get() != gameObject()) return;
  // Leaving with its scene, every other display goes too and none is picked.
  for (auto it = displays_.rbegin(); it != displays_.rend(); ++it) {
    Coin_manager* d = it->get();
    if (!d || d == this || d->destroyMarked() || !d->gameObject()->activeInHierarchy()) continue;
    if (isGameOverScreen) currentCoins = coins;  // the next panel counts from here
    isGameOver = d->isGameOverScreen;
    c = d->gameObject();
    // The balance may have changed while this panel was the one showing.
    d->Display(ShownValue());
    return;
  }
}

void Coin_manager::Update() {
  if (!counting_) return;
  elapsed_ += platform::Time::unscaledDeltaTime();
  const float t = countUpSeconds > 0.0f ? std::min(1.0f, elapsed_ / countUpSeconds) : 1.0f;
  Write(from_ + static_cast<std::int64_t>(static_cast<double>(to_ - from_) * t));
  if (t >= 1.0f) counting_ = false;
}

std::int64_t Coin_manager::ShownValue() {
  if (!isGameOver) return coins;
  // Widened, so that no pair of balances overflows the difference.
  const std::int64_t won = static_cast<std::int64_t>(coins) - currentCoins;
  return won < 0 ? -won : won;
}

std::string Coin_manager::Shown() {
  return std::to_string(ShownValue());
}

void Coin_manager::Write(std::int64_t value) {
  displayed_ = value;
  written_ = true;
  SetLabel(gameObject(), std::to_string(value));
}

void Coin_manager::Display(std::int64_t value) {
  // A rise runs up from what shows now; anything else shows at once.
  const std::int64_t now = counting_ ? displayed_ : (written_ ? displayed_ : value);
  if (countUpSeconds > 0.0f && written_ && value > now && isActiveAndEnabled()) {
    from_ = now;
    to_ = value;
    elapsed_ = 0.0f;
    counting_ = true;
    return;
  }
  counting_ = false;
  Write(value);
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
  platform::GameObject* shownOn = c.get();
  if (Coin_manager* display = shownOn ? shownOn->GetComponent<Coin_manager>() : nullptr)
    display->Display(ShownValue());
  else
    SetLabel(shownOn, Shown());
}

}  // namespace game
