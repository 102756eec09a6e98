/*
 * Adds one point when a collider tagged as a trail enters, refreshes the score display, then
 * removes this component rather than its object.
 */
#include "endless/score.h"

#include "base/names.h"
#include "endless/score_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

void Score::OnTriggerEnter2D(platform::Collider2D* other) {
  if (counted_ || !other || other->gameObject()->tag != Tags::kTrail) return;
  counted_ = true;
  Score_manager::score += 1;
  Score_manager::ScoreUpdate();
  platform::Destroy(this);
}

}  // namespace game
