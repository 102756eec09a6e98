#pragma once
// The end of a generated map: the finish sound and animation, the balance
// and the map counter stored, then the game held still. Once per scene.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"

namespace game {

class Finish_manager : public platform::Behaviour {
 public:
  platform::Ref<platform::GameObject> finish_sprite;
  bool isFinished = false;
  static platform::Ref<Finish_manager> f;

  void Start() override;
  std::string TypeName() const override { return "Finish_manager"; }

  void Finish();

  static void ResetShared();

 private:
  platform::Routine FinishAnimation();
};

}  // namespace game
