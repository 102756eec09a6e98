#pragma once
// A facility that takes part in the frame (physics, rendering, input, the
// interface's event system). Each hook is one moment of the frame; a system
// overrides the ones it needs. Systems run in ascending order().
namespace platform {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int order() const { return 0; }

  virtual void Poll() {}             // 1: input and window events
  virtual void FixedStep() {}        // 2: after FixedUpdate (the physics step, contact calls)
  virtual void InterfaceEvents() {}  // 4: pointer events to interface objects
  virtual void Render() {}           // 8: draw the frame
  virtual void Present() {}          // 9: after end-of-frame routines (screen capture is done)
  virtual void AfterCleanup() {}     // 10: after destruction and scene loads
};

}  // namespace platform
