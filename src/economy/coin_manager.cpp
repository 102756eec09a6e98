#include "economy/coin_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/coin_purse.h"
#include "base/label.h"
#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "platform/core/shared_state.h"
#include "platform/time/time.h"

namespace game {

int Coin_manager::coins = 0;
platform::Ref<platform::GameObject> Coin_manager::c;
int Coin_manager::currentCoins = 0;
bool Coin_manager::isGameOver = false;
bool Coin_manager::balanceRead_ = false;
int Coin_manager::seen_ = 0;
int Coin_manager::run_ = Coin_manager::kNoRun;
std::vector<platform::Ref<Coin_manager>> Coin_manager::displays_;

namespace {
const bool kRegistered =
    platform::SharedState::Register("Coin_manager", &Coin_manager::ResetShared);
// Every payment and purchase reaches the balance through the wallet; this
// is the one place that adds to it.
const bool kPays = CoinPurse::SetHolder({.pay =
                                             [](long long n) {
                                               Coin_manager::coins =
                                                   CoinPurse::Added(Coin_manager::coins, n);
                                               Coin_manager::CoinUpdate();
                                             },
                                         .balance = [] { return Coin_manager::coins; }});
}  // namespace

void Coin_manager::ResetShared() {
  coins = 0;
  c = nullptr;
  currentCoins = 0;
  isGameOver = false;
  balanceRead_ = false;
  seen_ = 0;
  run_ = kNoRun;
  displays_.clear();
}

bool Coin_manager::RunHasWon() {
  return MassiveShared::play && run_ == MassiveShared::playCount;
}

void Coin_manager::Count(int before) {
  seen_ = coins;
  if (!MassiveShared::play) {
    // Bought, claimed or paid while no car drives: not won in a run.
    currentCoins += coins - before;
  } else if (run_ != MassiveShared::playCount) {
    // The first change since this launch: the run counts from here.
    run_ = MassiveShared::playCount;
    currentCoins = before;
  }
}

Coin_manager* Coin_manager::Showing(const Coin_manager* besides, bool balanceOnly) {
  for (auto it = displays_.rbegin(); it != displays_.rend(); ++it) {
    Coin_manager* d = it->get();
    if (!d || d == besides || d->destroyMarked() || !d->gameObject()->activeInHierarchy()) continue;
    if (balanceOnly && d->isGameOverScreen) continue;
    return d;
  }
  return nullptr;
}

void Coin_manager::Awake() {
  isGameOver = isGameOverScreen;
  coins = StoredPreferences::GetInt(StoredPreferences::kCoins);
  seen_ = coins;
  balanceRead_ = true;
  c = gameObject();
  // A won-coins panel that comes up as a run ends shows what the run won,
  // paid before the panel came up; with nothing won, it starts at 0 and
  // not at the difference from some earlier balance.
  if (!RunHasWon()) currentCoins = coins;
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
  isGameOver = isGameOverScreen;
  c = gameObject();
  if (isGameOverScreen && !RunHasWon()) currentCoins = coins;
  CoinUpdate();
}

void Coin_manager::OnDisable() {
  if (counting_) Write(to_);
  counting_ = false;
  if (c.get() != gameObject()) return;
  // Leaving with its scene, every other display goes too and none is picked.
  Coin_manager* d = Showing(this, false);
  if (!d) return;
  isGameOver = d->isGameOverScreen;
  c = d->gameObject();
  d->Display(ShownValue());
}

float Coin_manager::tickSwell() const {
  if (tickSeconds <= 0.0f || tick_ >= tickSeconds) return 0.0f;
  const float left = 1.0f - tick_ / tickSeconds;
  return 0.3f * left * left;
}

void Coin_manager::Update() {
  if (tick_ < tickSeconds) {
    tick_ += platform::Time::unscaledDeltaTime();
    const float s = 1.0f + tickSwell();
    transform()->SetLocalScale({rest_.x * s, rest_.y * s, rest_.z});
  }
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
  // A rise ticks the figure, so a coin picked up is felt at the counter too.
  if (written_ && value > now) {
    if (tick_ >= tickSeconds) rest_ = transform()->localScale();
    tick_ = 0.0f;
  }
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
    seen_ = StoredPreferences::GetInt(StoredPreferences::kCoins);
    coins = CoinPurse::Added(seen_, coins);
    balanceRead_ = true;
  }
  // A balance is never below 0, whatever was taken from it.
  coins = CoinPurse::Added(coins, 0);
  Count(seen_);
  StoredPreferences::SetInt(StoredPreferences::kCoins, coins);
  platform::GameObject* shownOn = c.get();
  Coin_manager* display = shownOn ? shownOn->GetComponent<Coin_manager>() : nullptr;
  if (display)
    display->Display(ShownValue());
  else
    SetLabel(shownOn, Shown());
  // A won-coins panel lies over the scene's balance, which the player still
  // sees: it goes along (and counts up) rather than wait for the panel to go.
  if (isGameOver)
    if (Coin_manager* balance = Showing(display, true)) balance->Display(coins);
}

}  // namespace game
