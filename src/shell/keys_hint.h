#pragma once
// The list of keys a player sees on the first run: it goes at the first key
// or press and does not come back in a later run. It lets the key or the
// press through, so the player's first move is not lost on it.
#include <string>

#include "platform/core/behaviour.h"

namespace game {

class KeysHint : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "KeysHint"; }
};

}  // namespace game
