/*
 * Writes the design number into the field dump under "id".
 */
#include "workshop/id.h"

#include <nlohmann/json.hpp>

namespace game {

void Id::DumpFields(nlohmann::json& out) const {
  out["id"] = id;
}

}  // namespace game
