#pragma once
// A second view of the coin balance, for a window that is open over the
// scene's own display (the shop): while the window is open it shows the
// balance as it is now, and it never takes the scene display's place.
#include <optional>

#include "platform/core/behaviour.h"

namespace game {

class BalanceLabel : public platform::Behaviour {
 public:
  void OnEnable() override;
  void Update() override;
  std::string TypeName() const override { return "BalanceLabel"; }

 private:
  void Refresh();
  std::optional<int> shown_;
};

}  // namespace game
