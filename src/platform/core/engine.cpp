/*
 * Owns the clock, the systems, the scenes and the routines, and drives them through one fixed
 * order of stages per frame. Frame measures the time passed and writes it to the state shared
 * through Time, then runs polling, fixed steps, starts, interface events, updates, routines, late
 * updates, rendering, presenting and cleanup. Queued destroys and a pending scene load are dealt
 * with in cleanup, after the frame has been presented. One engine can exist at a time, and other
 * code finds it through current_.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/behaviour.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"
#include "platform/time/time.h"

namespace platform {

Engine* Engine::current_ = nullptr;

Engine::Engine(std::unique_ptr<Clock> clock) {
  assert(!current_ && "one engine at a time");
  current_ = this;
  if (!clock) {
    auto manual = std::make_unique<ManualClock>();
    manual_ = manual.get();
    clock = std::move(manual);
  }
  clock_ = std::move(clock);
  // Starting from the clock's present reading keeps time that passed before the engine existed out
  // of the first frame.
  lastNow_ = clock_->Now();
  Time::s_ = Time::State{};
  sceneList_ = SceneList::All();
  active_ = std::make_unique<Scene>(-1, "");
  persistent_ = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
}

Engine::~Engine() {
  // Objects go first (their components may still talk to systems), then the
  // routines, then the systems.
  active_.reset();
  persistent_.reset();
  behaviours_.clear();
  startQueue_.clear();
  destroyQueue_.clear();
  systems_.clear();
  // Cleared last, so that destructors run by the lines above can still find the engine, as
  // AudioSource's does to reach its system.
  current_ = nullptr;
}

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  EngineSystem& ref = *system;
  systems_.push_back(std::move(system));
  // Stable, so systems of equal order run in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->order() < b->order(); });
  return ref;
}

void Engine::RemoveSystem(EngineSystem* system) {
  std::erase_if(systems_, [system](const auto& s) { return s.get() == system; });
}

void Engine::Step(double dt) {
  // Moves only the manual clock made by the constructor; with a clock passed in, dt is not used
  // and the frame takes whatever that clock shows.
  if (manual_) manual_->Advance(dt);
  Frame();
}

void Engine::Steps(int frames, double dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

namespace {
// Systems may be added during a hook; iterate a snapshot.
template <class Fn>
void ForSystems(const std::vector<std::unique_ptr<EngineSystem>>& systems, Fn&& fn) {
  std::vector<EngineSystem*> snap;
  snap.reserve(systems.size());
  for (const auto& s : systems) snap.push_back(s.get());
  for (EngineSystem* s : snap) fn(*s);
}
}  // namespace

void Engine::Frame() {
  Time::State& t = Time::s_;
  const double now = clock_->Now();
  double dt = now - lastNow_;
  lastNow_ = now;
  if (dt < 0.0) dt = 0.0;
  // Limits the catching up after a long stall. The excess is dropped for good, since lastNow_ has
  // already moved on.
  if (dt > Time::maximumDeltaTime) dt = Time::maximumDeltaTime;

  t.frameCount += 1;
  t.realtime = now;
  t.unscaledDeltaTime = static_cast<float>(dt);
  t.unscaledTime += dt;
  t.deltaTime = static_cast<float>(dt * t.timeScale);
  t.time += dt * t.timeScale;

  t.stage = FrameStage::Poll;
  ForSystems(systems_, [](EngineSystem& s) { s.Poll(); });

  t.stage = FrameStage::Fixed;
  // Fed with scaled time: at a timeScale of 0 it stops filling, while Update goes on being called
  // with a deltaTime of 0.
  t.accumulator += dt * t.timeScale;
  FixedSteps();

  t.stage = FrameStage::Starts;
  Lifecycle::RunPendingStarts();

  t.stage = FrameStage::Interface;
  ForSystems(systems_, [](EngineSystem& s) { s.InterfaceEvents(); });

  t.stage = FrameStage::Update;
  CallUpdate();

  t.stage = FrameStage::Routines;
  routines_.ResumeAfterUpdate();
  routines_.RunDueInvokes();

  t.stage = FrameStage::LateUpdate;
  CallLateUpdate();

  t.stage = FrameStage::Render;
  ForSystems(systems_, [](EngineSystem& s) { s.Render(); });

  t.stage = FrameStage::EndOfFrame;
  routines_.ResumeAtEndOfFrame();
  ForSystems(systems_, [](EngineSystem& s) { s.Present(); });

  t.stage = FrameStage::Cleanup;
  Lifecycle::ProcessDestroys();
  ApplySceneLoad();
  ForSystems(systems_, [](EngineSystem& s) { s.AfterCleanup(); });
  t.stage = FrameStage::Idle;
}

void Engine::FixedSteps() {
  Time::State& t = Time::s_;
  // Small tolerance so 50 steps of 0.02 fit in one second of float-ish time.
  while (t.accumulator + 1e-9 >= t.fixedDeltaTime) {
    // What is left over carries into the next frame: with 0.05 s gathered and steps of 0.02 s, two
    // steps run and 0.01 s stays.
    t.accumulator -= t.fixedDeltaTime;
    // A step granted by the tolerance can leave the sum slightly below zero.
    if (t.accumulator < 0.0) t.accumulator = 0.0;
    t.fixedTime += t.fixedDeltaTime;
    t.fixedStepCount += 1;
    t.inFixedStep = true;
    // FixedUpdate is held back until Start has run, so without this call new behaviours would miss
    // the steps of this frame.
    Lifecycle::RunPendingStarts();
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b->startCalled_ && b->enabledCalled_ && !b->destroyMarked()) b->FixedUpdate();
    }
    ForSystems(systems_, [](EngineSystem& s) { s.FixedStep(); });
    routines_.ResumeAfterFixedStep();
    t.inFixedStep = false;
  }
}

void Engine::CallUpdate() {
  // The count is taken before the loop, so behaviours appended by an Update wait for the next
  // round; going by index stays valid when the vector grows and moves.
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->startCalled_ && b->enabledCalled_ && !b->destroyMarked()) b->Update();
  }
}

void Engine::CallLateUpdate() {
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b->startCalled_ && b->enabledCalled_ && !b->destroyMarked()) b->LateUpdate();
  }
}

void Engine::SendApplicationPause(bool paused) {
  // Here the size is read anew on every pass, so behaviours appended by a handler are reached as
  // well.
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i]->enabledCalled_) behaviours_[i]->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i]->enabledCalled_) behaviours_[i]->OnApplicationFocus(focused);
}

void Engine::SendApplicationQuit() {
  // Asks only for Awake, so behaviours that are switched off also hear of the quit.
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i]->awakeCalled_) behaviours_[i]->OnApplicationQuit();
}

bool Engine::LoadSceneNow(int index) {
  if (index < 0 || index >= static_cast<int>(sceneList_.size()) || !sceneList_[index].build) {
    Debug::LogError("no scene with index " + std::to_string(index));
    return false;
  }
  BuildScene(index);
  return true;
}

void Engine::ApplySceneLoad() {
  if (pendingLoad_ < 0) return;
  const int index = pendingLoad_;
  // Cleared before loading, so that a load requested during the build is kept for a later cleanup
  // and not wiped out.
  pendingLoad_ = -1;
  LoadSceneNow(index);
}

void Engine::BuildScene(int index) {
  // Unload: every object of the old scene goes, with its routines.
  Lifecycle::DestroyAllIn(active_->GetRootGameObjects());
  // The new scene takes its place before build runs, and the old one's objects have been destroyed
  // by then.
  active_ = std::make_unique<Scene>(index, sceneList_[index].name);
  Lifecycle::BeginConstruction();
  sceneList_[index].build();
  Lifecycle::EndConstruction();
}

}  // namespace platform
