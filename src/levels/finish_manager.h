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
  /// The banner shown with its clip at the finish; set by the scene.
  platform::Ref<platform::GameObject> finish_sprite;
  /// A finish counts one more generated map ("lev-old"); the day's map is not one of them.
  bool countsMaps = true;
  /// The map was finished, set by Finish so that it pays and counts once.
  bool isFinished = false;
  /// The live finish controller, set when it starts; none without one.
  static platform::Ref<Finish_manager> f;

  void Start() override;
  std::string TypeName() const override { return "Finish_manager"; }

  void Finish();

  static void ResetShared();

 private:
  platform::Routine FinishAnimation();
};

}  // namespace game
