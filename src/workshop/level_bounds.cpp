#include "workshop/level_bounds.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"

namespace game {

platform::Ref<LevelBounds> LevelBounds::current;

namespace {
const bool kRegistered = platform::SharedState::Register("LevelBounds", &LevelBounds::ResetShared);
}  // namespace

void LevelBounds::ResetShared() {
  current = nullptr;
}

void LevelBounds::OnEnable() {
  current = this;
}

void LevelBounds::Include(platform::Vector2 p) {
  if (empty_) {
    min = max = p;
    empty_ = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

void LevelBounds::Frame(platform::Vector2 p) {
  if (!framed) {
    lookMin = lookMax = p;
    framed = true;
    return;
  }
  lookMin = {std::min(lookMin.x, p.x), std::min(lookMin.y, p.y)};
  lookMax = {std::max(lookMax.x, p.x), std::max(lookMax.y, p.y)};
}

bool LevelBounds::Left(platform::Vector3 p) const {
  // A level that laid nothing out has no edge to leave.
  if (empty_) return false;
  const platform::Vector3 at = transform()->position();
  const float x = p.x - at.x, y = p.y - at.y;
  // Above the level is still the level: a car thrown high comes down again.
  return y < min.y - margin || x < min.x - margin || x > max.x + margin;
}

void LevelBounds::DumpFields(nlohmann::json& out) const {
  out["levelBounds"] = {
      {"min", {min.x, min.y}}, {"max", {max.x, max.y}}, {"margin", margin}, {"finished", finished}};
}

}  // namespace game
