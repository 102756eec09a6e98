/*
 * Rewrites its label only when the shared balance differs from the last one shown.
 */
#include "economy/balance_label.h"

#include <string>

#include "base/label.h"
#include "economy/coin_manager.h"

namespace game {

void BalanceLabel::OnEnable() {
  // Empty equals no balance, so even 0 is written.
  shown_.reset();
  Refresh();
}

void BalanceLabel::Update() {
  Refresh();
}

void BalanceLabel::Refresh() {
  if (shown_ == Coin_manager::coins) return;
  shown_ = Coin_manager::coins;
  SetLabel(gameObject(), std::to_string(Coin_manager::coins));
}

}  // namespace game
