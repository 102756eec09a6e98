#pragma once
// The garage's car codes: "Share" on an entry puts the code of its car on
// the clipboard, "Paste" reads a code off the clipboard and keeps its car in
// the garage, with a picture drawn for it and the name it came with. A bad
// code, or a car that cannot be kept, says so in a short message and changes
// nothing.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace platform {
class Text;
}  // namespace platform

namespace game {

class Save;

class CarCodes : public platform::Behaviour {
 public:
  /// The garage the cars are shared from and pasted into; set by the scene.
  platform::Ref<Save> save;
  /// The line that tells the player how a share or a paste went; set by the scene.
  platform::Ref<platform::Text> message;
  /// How long a message stays, seconds of real time.
  float messageSeconds = 3.0f;

  void Update() override;
  void OnDisable() override;
  std::string TypeName() const override { return "CarCodes"; }

  // Puts the code of the garage car E (its entry name) on the clipboard.
  void Share(const std::string& E);
  void Paste();

 private:
  void Say(const std::string& text);
  float shownFor_ = 0.0f;
};

}  // namespace game
