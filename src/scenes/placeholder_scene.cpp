/*
 * Builds a small scene of a camera, a ground and a heart that turns every frame while its routine
 * counts and logs beats.
 */
#include "scenes/placeholder_scene.h"

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/time/time.h"

namespace game {

using namespace platform;

void Heartbeat::Start() { StartRoutine(Beat()); }

void Heartbeat::Update() {
  // A slow turn, so a dump shows the scene is alive.
  transform()->Rotate({0.0f, 0.0f, 90.0f * Time::deltaTime()});
}

Routine Heartbeat::Beat() {
  for (;;) {
    // Waiting first puts beat 1 one interval after the start; interval is read again each round.
    co_await WaitSeconds(interval);
    ++beats;
    Debug::Log("beat " + std::to_string(beats));
  }
}

void BuildPlaceholderScene() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});

  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0.0f, -3.0f, 0.0f});
  ground->transform()->SetLocalScale({20.0f, 1.0f, 1.0f});

  GameObject* heart = GameObject::Create("Heart");
  heart->AddComponent<Heartbeat>();
  GameObject* child = GameObject::Create("Pulse", heart->transform());
  // Local to the turning heart, so it circles at distance 1: 90 degrees a second, one round in 4
  // seconds.
  child->transform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
}

}  // namespace game
