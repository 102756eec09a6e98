#include "levels/reloadl_level_trigger.h"

#include "levels/car_contact.h"
#include "levels/level_manager.h"
#include "platform/core/scene_check.h"
#include "platform/render/camera.h"
#include "workshop/massive.h"

namespace game {

void ReloadlLevelTrigger::OnTriggerEnter2D(platform::Collider2D* other) {
  if (!IsCar(other)) return;
  KRAYLO_REQUIRE(Level_manager::instance, "ReloadlLevelTrigger: no Level_manager to restart");
  // A level's zones sit in the level, not under the manager's zones object it
  // hides at a finish: a finished attempt is not started again from here.
  if (Level_manager::instance->finish) return;
  Level_manager::instance->Reload();
  // The car is back on the start point, waiting: so is the workshop.
  if (platform::Camera* cam = platform::Camera::main())
    if (auto* mas = cam->gameObject()->GetComponent<Massive>()) mas->BackToWorkshop();
}

}  // namespace game
