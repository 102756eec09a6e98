#pragma once
// The level label of the designed levels: "Lv." and the current level,
// counted from 1. The missions read `level` too.
#include "base/shared_values.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

// `level` is LevelNumShared's.
class Level_num : public platform::Behaviour, public LevelNumShared {
 public:
  /// The rating window, shown the first time the level is 10 or more; scene data.
  platform::Ref<platform::GameObject> rating;
  /// Times the rating window was shown, the stored "rate", read when it starts.
  int i = 0;

  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "Level_num"; }
};

}  // namespace game
