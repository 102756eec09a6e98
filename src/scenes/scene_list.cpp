// The game's scenes by index. Each scene file builds its own objects.
#include "platform/core/scene.h"
#include "scenes/placeholder_scene.h"

namespace game {
namespace {

const bool kScenes = [] {
  platform::SceneList::Add(0, {"Placeholder", &BuildPlaceholderScene});
  return true;
}();

}  // namespace
}  // namespace game
