/*
 * Passes a behaviour's requests on to the parts that do the work: switching on and off goes to
 * Lifecycle, routines and delayed calls go to the current engine's routines. Without an engine the
 * scheduling calls do nothing, StartRoutine returns an empty handle and IsInvoking returns false.
 */
#include "platform/core/behaviour.h"

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"

namespace platform {

void Behaviour::SetEnabled(bool on) {
  Lifecycle::SetEnabled(*this, on);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  Engine* engine = Engine::Current();
  if (!engine) return {};
  // The enabled flag is left out of this test on purpose of the rule that a switched-off behaviour
  // keeps its routines.
  if (!gameObject() || !gameObject()->activeInHierarchy() || destroyMarked()) {
    // A routine cannot run on an inactive object: it would end at once.
    Debug::LogWarning("routine not started: " + name() + " is inactive");
    return {};
  }
  return engine->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (Engine* engine = Engine::Current()) engine->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (Engine* engine = Engine::Current()) engine->routines().StopAll(this);
}

void Behaviour::Invoke(std::string name, std::function<void()> fn, float seconds) {
  if (Engine* engine = Engine::Current())
    engine->routines().Invoke(this, std::move(name), std::move(fn), seconds, -1.0f);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> fn, float seconds,
                                float repeatRate) {
  if (Engine* engine = Engine::Current())
    engine->routines().Invoke(this, std::move(name), std::move(fn), seconds,
                              repeatRate < 0.0f ? 0.0f : repeatRate);
}

void Behaviour::CancelInvoke(const std::string& name) {
  if (Engine* engine = Engine::Current()) engine->routines().CancelInvoke(this, name);
}

bool Behaviour::IsInvoking(const std::string& name) const {
  Engine* engine = Engine::Current();
  return engine && engine->routines().IsInvoking(this, name);
}

}  // namespace platform
