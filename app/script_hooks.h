#pragma once
// What a script needs from the layers above the engine core: where an
// interface object sits on screen, where a world point lands on screen, and a
// picture of the last frame. Each layer sets its hook when it is installed; a
// hook that nobody set answers with the reason.
#include <functional>
#include <optional>
#include <string>

#include "platform/math/vector.h"

namespace app {

struct ScriptHooks {
  // Screen pixels (origin bottom left) of the centre of the interface object
  // at path, e.g. "Canvas/Launch".
  std::function<std::optional<platform::Vector2>(const std::string& path, std::string& error)>
      interfacePoint;
  // Screen pixels of a world point through the main camera.
  std::function<std::optional<platform::Vector2>(platform::Vector2 world, std::string& error)>
      worldToScreen;
  // Writes the last drawn frame as a PNG.
  std::function<bool(const std::string& file, std::string& error)> screenshot;

  static ScriptHooks& Get();
};

}  // namespace app
