#pragma once
// The level label of the generated maps: "Lv." and the number of the map.
// The map generator writes `level` too.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class LevelForOld : public platform::Behaviour {
 public:
  /// The generated map's level, counted from 1: the stored "lev-old", read on creation.
  static int level;
  /// The rating window, shown the first time the level is 10 or more; scene data.
  platform::Ref<platform::GameObject> rating;
  /// Times the rating window was shown, the stored "rat", read when it starts.
  int i = 0;

  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "LevelForOld"; }

  static void ResetShared();
};

}  // namespace game
