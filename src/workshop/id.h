#pragma once
// The design number a wheel was made from, read back when a car is saved.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/behaviour.h"

namespace game {

class Id : public platform::Behaviour {
 public:
  /// A wheel's design number (its picture's name) or a garage entry's number; set by its maker.
  int id = 0;

  void DumpFields(nlohmann::json& out) const override;
};

}  // namespace game
