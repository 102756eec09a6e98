#include "scenes/workshop_scene.h"

#include "base/localization.h"
#include "base/names.h"
#include "endless/border_speed.h"
#include "endless/car_follower.h"
#include "endless/endless_end_game_detector.h"
#include "endless/endless_pieces.h"
#include "endless/piece_mix.h"
#include "endless/pipe_destroyer_script.h"
#include "endless/road_tutor.h"
#include "endless/score_manager.h"
#include "levels/backdrop.h"
#include "levels/coin.h"
#include "levels/idle.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/material.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "scenes/controls.h"
#include "scenes/level_parts.h"
#include "scenes/play_scene.h"

namespace game {

using namespace platform;

namespace {

const bool kRegistered = [] {
  SceneList::Add(5, {"Endless", &BuildWorkshopScene});
  return true;
}();

// The launch pad: flat ground whose top is 2.5 below the camera's centre,
// from behind the start to where the first pieces stand. Past it the car
// drives on the roads the player draws.
constexpr float kPadFrom = -30.0f;
constexpr float kPadTo = 40.0f;
constexpr float kTrackTop = -2.5f;
// Deep enough to read as solid ground down past the bottom of the view.
constexpr float kPadDepth = 20.0f;

void LaunchPad() {
  GameObject* ground =
      Quad("Ground", {(kPadFrom + kPadTo) * 0.5f, kTrackTop - kPadDepth * 0.5f, 0.0f},
           {kPadTo - kPadFrom, kPadDepth}, Material::Create("Ground", Color(0.36f, 0.55f, 0.25f)));
  ground->layer = GameLayers::kGround;
  ground->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.0f});
}

// Where the follower carries its passengers, from the car: pieces appear
// out of sight ahead (the launched view is 20 high, about 36 wide) and go
// out of sight behind; the catcher waits far below the track.
constexpr float kSpawnAhead = 30.0f;
constexpr float kRemoveBehind = -30.0f;
constexpr float kCatchBelow = -40.0f;
// A piece's floor lands 1 below to 2 above this.
constexpr float kPieceFloor = kTrackTop - 0.5f;
// Pieces stand at least this far apart, however slow the car: room for a
// road to climb from one gap to the next.
constexpr float kPieceSpacing = 12.0f;

GameObject* Passenger(const std::string& name, Transform& follower, Vector3 at) {
  GameObject* go = GameObject::Create(name, &follower);
  go->transform()->SetLocalPosition(at);
  return go;
}

// The body that keeps level with the car, and what it carries: the spawner
// ahead with the mix of pieces, the remover behind, the catcher below.
void Track(Massive& mas, GameObject& backdrop) {
  EndlessPieces::SetUpLayers();
  // The sparkle the coins in the pieces share.
  Coin::CreateCollectEffect();
  GameObject* follower = GameObject::Create("Border");
  follower->transform()->SetPosition({mas.Car->position().x, 0.0f, 0.0f});
  follower->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  follower->AddComponent<CarFollower>()->car = mas.Car;
  follower->AddComponent<Border_speed>();

  GameObject* spawn = Passenger("Spawner", *follower->transform(), {kSpawnAhead, kPieceFloor, 0});
  auto* spawner = spawn->AddComponent<SpawnerScript>();
  spawner->minDistance = kPieceSpacing;
  // The first piece stands on the pad: its floor no higher than the pad's
  // top, so a car driven straight along the pad rolls over it.
  spawner->firstAbove = kTrackTop - kPieceFloor;
  auto* mix = spawn->AddComponent<PieceMix>();
  mix->spawner = spawner;
  mix->car = mas.Car;
  mix->waiting = EndlessPieces::All();

  GameObject* remover = Passenger("Remover", *follower->transform(), {kRemoveBehind, 0, 0});
  remover->layer = EndlessPieces::kKeeperLayer;
  auto* wall = remover->AddComponent<BoxCollider2D>();
  wall->SetSize({1.0f, 60.0f});
  wall->SetIsTrigger(true);
  remover->AddComponent<PipeDestroyerScript>();

  // The backdrop covers the view wherever it goes, zoomed out over the map
  // or down a fall, as the levels' does; the camera's ChangeBackground lets
  // its pattern drift while the view moves.
  backdrop.AddComponent<Backdrop>();

  // A car that falls off the roads is caught here, and the run ends.
  GameObject* detector = Passenger("RunEnd", *follower->transform(), {0, kCatchBelow, 0});
  detector->layer = EndlessPieces::kKeeperLayer;
  auto* box = detector->AddComponent<BoxCollider2D>();
  box->SetSize({120.0f, 10.0f});
  box->SetIsTrigger(true);
  detector->AddComponent<endlessEndGameDetector>();
}

// The score at the top, the best under it.
void ScoreDisplay(Transform& canvas) {
  // Right of the middle: on a narrow window the middle is the tool bar's end.
  constexpr float kScoreX = 120.0f;
  Text* score = UiFactory::CreateText(
      "Score", &canvas, {.anchor = {0.5f, 1}, .position = {kScoreX, -60}, .size = {300, 80}}, "",
      64);
  score->alignment = TextAnchor::MiddleCenter;
  score->raycastTarget = false;
  Text* best = UiFactory::CreateText(
      "Best", &canvas, {.anchor = {0.5f, 1}, .position = {kScoreX, -130}, .size = {300, 50}}, "",
      36);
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
  // White alone vanishes on the pale backdrop; a dark rim keeps the numbers
  // readable on any background.
  auto* rim = count->gameObject()->AddComponent<Outline>();
  rim->effectColor = Color(0.12f, 0.12f, 0.16f, 1.0f);
  rim->effectDistance = {4.0f, -4.0f};
  count->gameObject()->SetActive(false);
  GameObject* car = mas.Car->gameObject();
  auto* stall = car->AddComponent<idle>();
  stall->body = car->GetComponent<Rigidbody2D>();
  stall->coutdown = count->gameObject();
}

// The first run's hint under the score: roads are drawn while the car runs.
void RoadHint(Massive& mas, Transform& canvas) {
  Text* hint = UiFactory::CreateText(
      "RoadHint", &canvas, {.anchor = {0.5f, 1}, .position = {0, -300}, .size = {1000, 70}},
      Localization::Workshop::endlessRoads, 44, Color(0.16f, 0.16f, 0.2f));
  hint->alignment = TextAnchor::MiddleCenter;
  hint->raycastTarget = false;
  auto* rim = hint->gameObject()->AddComponent<Outline>();
  rim->effectColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
  rim->effectDistance = {2.0f, -2.0f};
  auto* tutor = GameObject::Create("RoadTutor")->AddComponent<RoadTutor>();
  tutor->hint = hint->gameObject();
  tutor->mas = &mas;
}

}  // namespace

void BuildWorkshopScene() {
  const PlayScene play = BuildPlayScene({.moveSpeed = 1000, .endless = true, .world = &LaunchPad});
  Bind(play.launch->gameObject(), *play.mas, &Massive::Click);
  Track(*play.mas, *play.background);
  ScoreDisplay(*play.canvas);
  StallCheck(*play.mas, *play.canvas);
  RoadHint(*play.mas, *play.canvas);
  const LevelParts::GameOverParts over = LevelParts::GameOverScreen(*play.canvas);
  // This scene shows no balance of its own, so the game-over screen's coin
  // display may come alive with the scene and count the coins of the whole
  // run; the game-over controller hides the screen again before the first
  // frame is drawn.
  over.panel->SetActive(true);
}

}  // namespace game
