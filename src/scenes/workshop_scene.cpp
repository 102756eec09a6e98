#include "scenes/workshop_scene.h"

#include "base/names.h"
#include "endless/endless_end_game_detector.h"
#include "endless/score_manager.h"
#include "levels/idle.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/level_parts.h"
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

// Far below the track: a car that falls off is caught, and the run ends.
void RunEnd() {
  GameObject* detector = GameObject::Create("RunEnd");
  detector->transform()->SetPosition({0.0f, -40.0f, 0.0f});
  auto* box = detector->AddComponent<BoxCollider2D>();
  box->SetSize({2000.0f, 10.0f});
  box->SetIsTrigger(true);
  detector->AddComponent<endlessEndGameDetector>();
}

// The score at the top, the best under it.
void ScoreDisplay(Transform& canvas) {
  Text* score = UiFactory::CreateText(
      "Score", &canvas, {.anchor = {0.5f, 1}, .position = {0, -60}, .size = {300, 80}}, "", 64);
  score->alignment = TextAnchor::MiddleCenter;
  score->raycastTarget = false;
  Text* best = UiFactory::CreateText(
      "Best", &canvas, {.anchor = {0.5f, 1}, .position = {0, -130}, .size = {300, 50}}, "", 36);
  best->alignment = TextAnchor::MiddleCenter;
  best->raycastTarget = false;
  score->gameObject()->AddComponent<Score_manager>();
}

// The stall countdown on the car root: a car standing still counts 3, 2, 1
// in the middle of the screen, then the run ends.
void StallCheck(Massive& mas, Transform& canvas) {
  Text* count =
      UiFactory::CreateText("Countdown", &canvas, {.size = {300, 200}}, "", 150, Color::white());
  count->alignment = TextAnchor::MiddleCenter;
  count->raycastTarget = false;
  count->gameObject()->SetActive(false);
  GameObject* car = mas.Car->gameObject();
  auto* stall = car->AddComponent<idle>();
  stall->body = car->GetComponent<Rigidbody2D>();
  stall->coutdown = count->gameObject();
}

}  // namespace

void BuildWorkshopScene() {
  const PlayScene play = BuildPlayScene({.moveSpeed = 1000, .endless = true, .world = &FlatGround});
  RunEnd();
  ScoreDisplay(*play.canvas);
  StallCheck(*play.mas, *play.canvas);
  LevelParts::GameOverScreen(*play.canvas);
}

}  // namespace game
