#include "garage/save.h"

#include <string>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"

namespace game {

void Save::Saving() {
  platform::GameObject* car = platform::GameObject::Find("Car");
  const std::size_t strokes = car ? car->transform()->children().size() : 0;
  const std::size_t wheels = platform::GameObject::FindGameObjectsWithTag("Player").size();
  platform::Debug::Log("Save: car of " + std::to_string(strokes) + " strokes and " +
                       std::to_string(wheels) + " wheels not written, car files come later");
}

}  // namespace game
