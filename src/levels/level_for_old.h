#pragma once
// The level label of the generated maps: "Lv." and the number of the map.
// The map generator writes `level` too.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class LevelForOld : public platform::Behaviour {
 public:
  static int level;
  platform::Ref<platform::GameObject> rating;
  int i = 0;

  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "LevelForOld"; }

  static void ResetShared();
};

}  // namespace game
