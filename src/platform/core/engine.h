#pragma once
// The frame loop and everything it owns: the scenes, the behaviours in
// creation order, the routine scheduler, the systems. One engine exists at a
// time; the app makes it, a test fixture makes one per test.
#include <memory>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/scene.h"
#include "platform/time/clock.h"
#include "platform/time/routine_scheduler.h"

namespace platform {

class Behaviour;
class Component;
class Object;
class GameObject;

class Engine {
 public:
  // With no clock given, a manual clock: Step() advances it.
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current_; }

  // One frame, timed by the clock.
  void Frame();
  // Manual clock: advance by dt seconds of real time, then run one frame.
  void Step(double dt = 1.0 / 60.0);
  void Steps(int frames, double dt = 1.0 / 60.0);

  // Build scene `index` now, as at start-up (creation calls now, Starts
  // before the first Update).
  bool LoadSceneNow(int index);
  void RequestSceneLoad(int index) { pendingLoad_ = index; }
  const std::vector<SceneDefinition>& sceneList() const { return sceneList_; }
  void SetSceneList(std::vector<SceneDefinition> list) { sceneList_ = std::move(list); }

  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  RoutineScheduler& routines() { return routines_; }
  Clock& clock() { return *clock_; }
  ManualClock* manualClock() { return manual_; }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The application went to the background or came back; is quitting.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Systems take part in the frame at their hooks, in ascending order().
  EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <class T, class... Args>
  T& GetOrAddSystem(Args&&... args) {
    if (T* t = GetSystem<T>()) return *t;
    return static_cast<T&>(AddSystem(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  void RemoveSystem(EngineSystem* system);

 private:
  friend class Lifecycle;
  void FixedSteps();
  void CallUpdate();
  void CallLateUpdate();
  void ApplySceneLoad();
  void BuildScene(int index);

  static Engine* current_;

  std::unique_ptr<Clock> clock_;
  ManualClock* manual_ = nullptr;
  double lastNow_ = 0.0;
  std::vector<SceneDefinition> sceneList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  bool systemsChanged_ = false;

  // Lifecycle bookkeeping.
  std::vector<Behaviour*> behaviours_;  // creation order
  std::vector<Behaviour*> startQueue_;
  std::vector<Object*> destroyQueue_;
  std::vector<GameObject*> constructed_;
  int constructionDepth_ = 0;
  int pendingLoad_ = -1;
  bool quitRequested_ = false;
};

}  // namespace platform
