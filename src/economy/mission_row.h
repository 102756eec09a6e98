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
  platform::Ref<platform::GameObject> name;
  platform::Ref<platform::GameObject> cost;
  platform::Ref<platform::GameObject> coin;
  platform::Ref<platform::GameObject> passed;

  std::string TypeName() const override { return "MissionRow"; }
};

}  // namespace game
