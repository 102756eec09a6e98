#pragma once
// The keyboard drives the car through the same controls the pointer does:
// Right or D holds the gas pedal and Left or A the brake pedal as long as
// the key is down; Space launches, Z undoes, R restarts and P pauses and
// resumes, each by pressing its button. A key whose control is hidden or
// cannot be pressed now does nothing, so Space only launches while building
// and the pedals only work while the car runs. Keys typed into a text field
// are the field's, and a window open over the scene (other than the pause
// menu) keeps the keys off what lies under it, as its shade keeps the pointer.
#include <string>

#include "driving/click_script.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace game {

class DriveKeys : public platform::Behaviour {
 public:
  /// The gas and brake pedals; set by the scene.
  platform::Ref<ClickScript> gas;
  platform::Ref<ClickScript> brake;
  /// The launch, undo and restart buttons; set by the scene.
  platform::Ref<platform::Button> launch;
  platform::Ref<platform::Button> undo;
  platform::Ref<platform::Button> restart;
  /// The pause button and the pause menu's resume button; set by the scene.
  platform::Ref<platform::Button> pause;
  platform::Ref<platform::Button> resume;
  /// The pause menu, the one window over which the keys still act (the
  /// pedals and the restart stay in sight beside it); set by the scene.
  platform::Ref<platform::GameObject> pauseMenu;

  void Update() override;
  void OnDisable() override;
  std::string TypeName() const override { return "DriveKeys"; }

 private:
  // A pedal follows its keys: down as one goes down, up when both are up.
  void Hold(ClickScript* pedal, bool& held, const char* key, const char* other);
  bool Reachable(const platform::GameObject* control) const;
  void Press(platform::Button* button) const;

  bool gasHeld_ = false;
  bool brakeHeld_ = false;
};

}  // namespace game
