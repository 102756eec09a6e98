#pragma once
// The parts of one row of the missions list, handed over by whoever builds
// the row: the mission's name and reward, the coin beside the reward, and
// the mark a passed mission shows instead of them.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class MissionRow : public platform::Behaviour {
 public:
  /// The mission's name (a text); handed over by the row's builder.
  platform::Ref<platform::GameObject> name;
  /// The mission's reward in coins (a text); handed over by the row's builder.
  platform::Ref<platform::GameObject> cost;
  /// The coin icon beside the reward; handed over by the row's builder.
  platform::Ref<platform::GameObject> coin;
  /// The mark a passed mission shows instead of its reward; handed over by the row's builder.
  platform::Ref<platform::GameObject> passed;

  std::string TypeName() const override { return "MissionRow"; }
};

}  // namespace game
