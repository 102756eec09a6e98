#pragma once
// A menu button that loads a scene, through the fade; and the exit button.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Load_l : public platform::Behaviour {
 public:
  /// Index of the scene its button loads; scene data.
  int lev = 0;
  /// The loading indicator, shown when the load comes while the game is stopped; scene data.
  platform::Ref<platform::GameObject> level;

  std::string TypeName() const override { return "Load_l"; }

  void Load();
  void LoadLev();
  void Exit();

 private:
  // A scene is asked for once, however often the button is pressed.
  bool loading_ = false;
};

}  // namespace game
