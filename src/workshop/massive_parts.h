#pragma once
// Small pieces the workshop's own sources share (massive.cpp and
// massive_look.cpp); nothing outside the workshop controller uses them.
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"

namespace game::massive_parts {

inline void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The workshop sits on the main camera; tests may hang it elsewhere.
inline platform::Camera* OwnOrMainCamera(const platform::GameObject* go) {
  if (auto* cam = go->GetComponent<platform::Camera>()) return cam;
  return platform::Camera::main();
}

}  // namespace game::massive_parts
