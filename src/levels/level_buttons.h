#pragma once
// What the designed levels' own buttons do, each as one operation that
// takes its steps in order: the launch starts the car, then gives its
// wheels the level's start motor; retry and next set the level up again,
// then bring the workshop back to building with the car on the start. A
// button holds one listener, so the order of its steps is written here and
// not in the order listeners were added.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Level_manager;
class Massive;

class LevelButtons : public platform::Behaviour {
 public:
  platform::Ref<Massive> mas;
  platform::Ref<Level_manager> manager;
  // The first levels' road hint, and how many levels it stays for.
  platform::Ref<platform::GameObject> roadHint;
  int roadHintLevels = 0;

  // The launch: the workshop launches the car, and only a car that was
  // launched gets the start motor (and the garage locked while it drives).
  void Launch();
  // Retry: the attempt starts again.
  void Retry();
  // Next: the next level, or the end notice after the last.
  void Next();

  std::string TypeName() const override { return "LevelButtons"; }

 private:
  void BackToBuilding();
};

}  // namespace game
