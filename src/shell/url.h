#pragma once
// A link button: a click hands its address to the system, which opens it in
// the browser or the store.
#include <string>

#include "base/settings.h"
#include "platform/core/behaviour.h"

namespace game {

class Url : public platform::Behaviour {
 public:
  /// The http or https address the button opens; scene data, the game's page by default.
  std::string url = Settings::current().linkUrl;

  void OpenUrl();
  std::string TypeName() const override { return "Url"; }
};

}  // namespace game
