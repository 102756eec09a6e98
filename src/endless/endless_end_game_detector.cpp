#include "endless/endless_end_game_detector.h"

#include "base/run_end.h"
#include "base/shared_values.h"
#include "endless/enemy.h"
#include "levels/car_contact.h"
#include "platform/core/game_object.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/camera.h"
#include "stroke/draw.h"
#include "workshop/massive.h"

namespace game {

void endlessEndGameDetector::OnTriggerEnter2D(platform::Collider2D* other) {
  // The car root carries no collider of its own: its strokes' colliders
  // belong to its body, and those count as the car.
  if (isOver || !IsCar(other)) return;
  EndRun();
}

void endlessEndGameDetector::FixedUpdate() {
  // A run that has ended another way (spikes, a stall) is not ended again.
  if (isOver || (GameOverShared::g && GameOverShared::g->isGameOver)) return;
  if (CarCutToNothing()) EndRun();
}

bool endlessEndGameDetector::CarCutToNothing() {
  // A look over the map while building plays without a car.
  if (!MassiveShared::play) return false;
  const platform::Camera* cam = platform::Camera::main();
  const Massive* mas = cam ? cam->gameObject()->GetComponent<Massive>() : nullptr;
  if (!mas || mas->isLook) return false;
  const platform::GameObject* car = mas->Car ? mas->Car->gameObject() : nullptr;
  if (!car) return false;
  for (const auto* outline : car->GetComponentsInChildren<platform::PolygonCollider2D>())
    if (Enemy::IsCarStroke(outline)) return false;
  return true;
}

void endlessEndGameDetector::EndRun() {
  if (Draw::instance) Draw::instance->gameObject()->SetActive(false);
  isOver = true;
  if (GameOverShared::g) GameOverShared::g->Game_ov();
}

}  // namespace game
