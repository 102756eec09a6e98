#include "scenes/workshop_scene.h"

#include "base/names.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/material.h"
#include "scenes/play_scene.h"

namespace game {

using namespace platform;

namespace {

const bool kRegistered = [] {
  SceneList::Add(5, {"Endless", &BuildWorkshopScene});
  return true;
}();

// A long flat ground whose top is 2.5 below the camera's centre.
void FlatGround() {
  GameObject* ground = Quad("Ground", {0.0f, -3.5f, 0.0f}, {300.0f, 2.0f},
                            Material::Create("Ground", Color(0.36f, 0.55f, 0.25f)));
  ground->layer = GameLayers::kGround;
  ground->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
}

}  // namespace

void BuildWorkshopScene() {
  BuildPlayScene({.moveSpeed = 1000, .endless = true, .world = &FlatGround});
}

}  // namespace game
