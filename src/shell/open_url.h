#pragma once
// A link in the world or on a button: Open() hands its address to the
// system, and so does letting go of a press that began on the object's
// collider (wherever the pointer is then, as a tap on the link counts once
// the finger lifts).
#include <string>

#include "base/settings.h"
#include "platform/core/behaviour.h"

namespace game {

class OpenURL : public platform::Behaviour {
 public:
  /// The http or https address it opens; scene data, the game's page by default.
  std::string url = Settings::current().linkUrl;

  void Open();
  void Update() override;
  std::string TypeName() const override { return "OpenURL"; }

 private:
  // The press now held began on our collider.
  bool pressedOnUs_ = false;
};

}  // namespace game
