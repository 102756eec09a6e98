#pragma once
// The free-coins button: plays a rewarded video, and the ad manager pays the
// 100 coins when it has been watched to the end.
#include "platform/core/behaviour.h"

namespace game {

class Show_reward : public platform::Behaviour {
 public:
  void Show();
};

}  // namespace game
