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
  platform::Ref<platform::GameObject> backgroundChangeMenu;
  platform::Ref<platform::InputField> url;
  platform::Ref<platform::GameObject> error;
  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::GameObject> errorConnection;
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
