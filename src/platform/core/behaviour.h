#pragma once
// A component that the engine calls every frame: game behaviours and the
// engine components that can be switched on and off (colliders, renderers).
// Switched off (enabled = false) it gets no frame calls, while its routines
// keep running; they end when its object is deactivated or destroyed.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/time/routine.h"
#include "platform/time/routine_owner.h"

namespace platform {

class Collider2D;
struct Collision2D;

class Behaviour : public Component, public RoutineOwner {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isEnabledSelf() const override { return enabled_; }
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Frame calls, in the frame order of the engine.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

  // Physics calls, made after the step that found them.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

  // A renderer on this object came into or left the camera's view.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  // The application went to the background (true) or came back (false), got
  // or lost focus, or is about to quit.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines: the body runs at once up to its first co_await.
  RoutineHandle StartRoutine(Routine routine) override;
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed and repeating calls in game time. The name lets CancelInvoke and
  // IsInvoking single one out; an empty name cancels every call.
  void Invoke(std::string name, std::function<void()> fn, float seconds);
  void InvokeRepeating(std::string name, std::function<void()> fn, float seconds, float repeatRate);
  void CancelInvoke(const std::string& name = "");
  bool IsInvoking(const std::string& name = "") const;

 private:
  friend class Lifecycle;
  friend class Engine;
  bool enabled_ = true;
  bool startCalled_ = false;
  bool startQueued_ = false;
};

}  // namespace platform
