#pragma once
// The design number a wheel was made from, read back when a car is saved.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/behaviour.h"

namespace game {

class Id : public platform::Behaviour {
 public:
  int id = 0;

  void DumpFields(nlohmann::json& out) const override;
};

}  // namespace game
