/*
 * Update tests the main camera's speed and calls Go, which advances pos and shifts the texture by
 * it. Without a main camera nothing moves. The shared flag `on` stops every instance at once, and
 * its reset allows scrolling again.
 */
#include "endless/dynamic.h"

#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/core/shared_state.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace game {

bool Dynamic::on = true;

namespace {
const bool kRegistered = platform::SharedState::Register("Dynamic", &Dynamic::ResetShared);
}  // namespace

void Dynamic::ResetShared() {
  on = true;
}

void Dynamic::Update() {
  const platform::Camera* cam = platform::Camera::main();
  if (cam && cam->velocity().magnitude() > kMovingCamera) Go();
}

void Dynamic::Go() {
  if (!on) return;
  auto* renderer = gameObject()->GetComponent<platform::Renderer>();
  KRAYLO_REQUIRE(renderer, "Dynamic on " + gameObject()->name + ": no renderer to scroll");
  // Both axes shift equally: from 0 with speed 0.5, two calls give the offset (-1, 1).
  pos += speed;
  // A material of its own, so other objects sharing the picture stay put.
  if (const auto& material = renderer->material()) material->mainTextureOffset = {-pos, pos};
}

}  // namespace game
