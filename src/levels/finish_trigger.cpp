#include "levels/finish_trigger.h"

#include "driving/effects.h"
#include "levels/car_contact.h"
#include "levels/level_manager.h"
#include "platform/core/scene_check.h"
#include "workshop/level_bounds.h"

namespace game {

void FinishTrigger::OnTriggerEnter2D(platform::Collider2D* other) {
  if (!IsCar(other)) return;
  KRAYLO_REQUIRE(Level_manager::instance, "FinishTrigger: no Level_manager to finish the level");
  // Confetti where the car came in, whatever the zone's size.
  if (!Level_manager::instance->finish) Effects::Confetti(other->transform()->position());
  Level_manager::instance->Finish();
  // The level is won: rolling off its far end now is no fall.
  if (LevelBounds* level = LevelBounds::current.get()) level->finished = true;
}

}  // namespace game
