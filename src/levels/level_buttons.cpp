#include "levels/level_buttons.h"

#include "base/shared_values.h"
#include "levels/level_manager.h"
#include "platform/core/scene_check.h"
#include "workshop/massive.h"

namespace game {

void LevelButtons::Launch() {
  KRAYLO_REQUIRE(mas && manager, "LevelButtons: no workshop or level manager to launch with");
  mas->Click();
  // A launch refused for want of wheels or strokes leaves the car building:
  // its garage stays open and its wheels keep no motor.
  if (MassiveShared::play) manager->StartCar();
}

void LevelButtons::Retry() {
  KRAYLO_REQUIRE(manager, "LevelButtons: no level manager to retry");
  manager->Reload();
  BackToBuilding();
}

void LevelButtons::Next() {
  KRAYLO_REQUIRE(manager, "LevelButtons: no level manager for the next level");
  manager->NextLevel();
  BackToBuilding();
  // The road hint belongs to the first levels: moving on past them takes it away.
  if (roadHint && manager->curentLevel >= roadHintLevels) roadHint->SetActive(false);
}

// The car is back on the start point, waiting: so is the workshop.
void LevelButtons::BackToBuilding() {
  if (mas) mas->BackToWorkshop();
}

}  // namespace game
