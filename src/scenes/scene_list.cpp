// The game's menu scenes by index; each play scene registers its own.
#include "base/names.h"
#include "platform/core/scene.h"
#include "scenes/menu_scenes.h"

namespace game {
namespace {

const bool kScenes = [] {
  platform::SceneList::Add(SceneIndex::kTitle, {"Title", &BuildTitleScene});
  platform::SceneList::Add(SceneIndex::kCreators, {"Creators", &BuildCreatorsScene});
  platform::SceneList::Add(SceneIndex::kModeSelect, {"ModeSelect", &BuildModeSelectScene});
  return true;
}();

}  // namespace
}  // namespace game
