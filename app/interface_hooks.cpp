#include "interface_hooks.h"

#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "script_hooks.h"

namespace app {

void InstallInterfaceHooks() {
  ScriptHooks::Get().interfacePoint = [](const std::string& path,
                                         std::string& error) -> std::optional<platform::Vector2> {
    // Find looks at active objects only: a hidden button cannot be clicked.
    platform::GameObject* go = platform::GameObject::Find(path);
    platform::RectTransform* rt = go ? go->GetComponent<platform::RectTransform>() : nullptr;
    if (!rt) {
      error = "no interface object";
      return std::nullopt;
    }
    // Placed for the screen as it is now, even before the first frame.
    if (platform::UiSystem* ui = platform::UiSystem::Current())
      ui->Layout(platform::Screen::width(), platform::Screen::height());
    return rt->centerOnScreen();
  };
}

}  // namespace app
