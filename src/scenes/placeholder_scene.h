#pragma once
// Scene 0 until the title screen exists: a few objects and one behaviour that
// logs from a routine, so the command line has something to run.
#include "platform/core/behaviour.h"

namespace game {

class Heartbeat : public platform::Behaviour {
 public:
  float interval = 0.5f;  // seconds of game time between beats
  int beats = 0;

  void Start() override;
  void Update() override;

 private:
  platform::Routine Beat();
};

void BuildPlaceholderScene();

}  // namespace game
