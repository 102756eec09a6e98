#include "endless/endless_end_game_detector.h"

#include "base/run_end.h"
#include "levels/car_contact.h"
#include "platform/core/game_object.h"
#include "stroke/draw.h"

namespace game {

void endlessEndGameDetector::OnTriggerEnter2D(platform::Collider2D* other) {
  // The car root carries no collider of its own: its strokes' colliders
  // belong to its body, and those count as the car.
  if (isOver || !IsCar(other)) return;
  if (Draw::instance) Draw::instance->gameObject()->SetActive(false);
  isOver = true;
  if (GameOverShared::g) GameOverShared::g->Game_ov();
}

}  // namespace game
