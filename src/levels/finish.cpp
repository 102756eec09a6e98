#include "levels/finish.h"

#include "base/names.h"
#include "driving/effects.h"
#include "levels/car_contact.h"
#include "levels/finish_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"

namespace game {

void Finish::OnTriggerEnter2D(platform::Collider2D* other) {
  // Only the car finishes: the map's coins, bombs and saws are scattered at
  // random and may well lie in the zone, as may a road drawn through it.
  if (!other || !(IsCar(other) || other->gameObject()->tag == Tags::kPlayer)) return;
  KRAYLO_REQUIRE(Finish_manager::f, "Finish: no Finish_manager to finish the map");
  if (!Finish_manager::f->isFinished) Effects::Confetti(other->transform()->position());
  Finish_manager::f->Finish();
}

}  // namespace game
