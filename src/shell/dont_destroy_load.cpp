/*
 * Keeps its object alive between scenes and restores a material's texture on quitting.
 */
#include "shell/dont_destroy_load.h"

#include "platform/core/game_object.h"

namespace game {

void DontDestroyLoad::Awake() {
  platform::DontDestroyOnLoad(gameObject());
}

void DontDestroyLoad::OnApplicationQuit() {
  if (mat) mat->mainTexture = text;
}

}  // namespace game
