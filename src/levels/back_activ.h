#pragma once
// The background-change menu: the address field, submitting it, the test
// download (square and not 8 pixels wide, or the error window), and in the
// endless run a look at whether the player is online when the menu starts.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/time/routine.h"
#include "platform/ui/input_field.h"

namespace game {

class backActiv : public platform::Behaviour {
 public:
  /// The background-change window, opened by Activate with its animation "backg"; set by the scene.
  platform::Ref<platform::GameObject> backgroundChangeMenu;
  /// Where the player types the picture address; refilled from "url" in the endless run. Set by the
  /// scene.
  platform::Ref<platform::InputField> url;
  /// The error window ("Error", the address or picture is not right); set by the scene.
  platform::Ref<platform::GameObject> error;
  /// The loading indicator shown while a picture downloads; set by the scene.
  platform::Ref<platform::GameObject> loading;
  /// The no-connection window, shown when the probe fails in the endless run; set by the scene.
  platform::Ref<platform::GameObject> errorConnection;
  /// The swipe object, hidden while the menu is open; set by the scene.
  platform::Ref<platform::GameObject> swipe;

  void Start() override;
  std::string TypeName() const override { return "backActiv"; }

  void Activate();
  void DeActive();
  void Submit();
  platform::Routine LoadBackground(std::string address);

 private:
  platform::Routine CheckConnection();
  void ShowError();
};

}  // namespace game
