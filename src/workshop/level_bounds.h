#pragma once
// How far the level being played reaches: everything it laid out (its
// ground, its zones, what lies on it; a generated map's whole placement
// area). A car that drops below it or drives off either side by more than
// `margin` has left the level, and the workshop's fall check ends the run.
// The level publishes itself when it is switched on, so the one placed last
// is the one played; a destroyed level counts as none.
#include <nlohmann/json_fwd.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace game {

class LevelBounds : public platform::Behaviour {
 public:
  /// Lowest left corner of the level, relative to its object; set by Include as it is laid out.
  platform::Vector2 min;
  /// Highest right corner of the level, relative to its object; set by Include as it is laid out.
  platform::Vector2 max;
  /// How far past its edges a car may still be, in world units.
  float margin = 10.0f;
  /// What the look over the level brings into view, lowest left and highest right corners
  /// relative to its object (a designed level's start and finish); only while `framed`.
  platform::Vector2 lookMin, lookMax;
  /// The level says what the look over it frames; without, the look zooms out where it is.
  bool framed = false;
  /// The attempt reached the finish: whatever the car does after that, it won.
  bool finished = false;

  /// The level being played, or none.
  static platform::Ref<LevelBounds> current;

  void OnEnable() override;
  void DumpFields(nlohmann::json& out) const override;
  std::string TypeName() const override { return "LevelBounds"; }

  // Widens the level to hold `p` (relative to its object).
  void Include(platform::Vector2 p);
  // Widens what the look over the level frames to hold `p` (relative to its object).
  void Frame(platform::Vector2 p);
  // Whether a car at world point `p` has left the level.
  bool Left(platform::Vector3 p) const;

  static void ResetShared();

 private:
  bool empty_ = true;
};

}  // namespace game
