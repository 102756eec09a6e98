/*
 * Keeps the one set of hooks shared by the program, created on the first call to Get. Until a hook
 * is replaced, calling it fails with a reason.
 */
#include "script_hooks.h"

namespace app {

ScriptHooks& ScriptHooks::Get() {
  // The initialisers must keep the order of the fields in ScriptHooks.
  static ScriptHooks hooks{
      [](const std::string&, std::string& error) -> std::optional<platform::Vector2> {
        error = "no interface object";
        return std::nullopt;
      },
      [](platform::Vector2, std::string& error) -> std::optional<platform::Vector2> {
        error = "no camera";
        return std::nullopt;
      },
      [](const std::string&, std::string& error) {
        error = "no renderer";
        return false;
      },
  };
  return hooks;
}

}  // namespace app
