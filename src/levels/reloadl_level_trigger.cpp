#include "levels/reloadl_level_trigger.h"

#include "levels/car_contact.h"
#include "levels/level_manager.h"
#include "platform/core/scene_check.h"

namespace game {

void ReloadlLevelTrigger::OnTriggerEnter2D(platform::Collider2D* other) {
  if (!IsCar(other)) return;
  KRAYLO_REQUIRE(Level_manager::instance, "ReloadlLevelTrigger: no Level_manager to restart");
  Level_manager::instance->Reload();
}

}  // namespace game
