#pragma once
// Turns the raw events of a frame (the scripted source's and the window
// back-end's) into the state Input reports, at the start of every frame.
#include "platform/core/engine_system.h"

namespace platform {

class InputSystem : public EngineSystem {
 public:
  int order() const override { return -100; }  // before anything reads input
  void Poll() override;
};

}  // namespace platform
