#pragma once
// Runs the routines and delayed calls of every behaviour at their moments in
// the frame. Owned by the engine; behaviours reach it through their own
// StartRoutine / Invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/routine.h"
#include "platform/time/time.h"

namespace platform {

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(RoutineOwner* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const RoutineOwner* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  // The three moments of the frame at which routines resume.
  void ResumeAfterFixedStep();
  void ResumeAfterUpdate();
  void ResumeAtEndOfFrame();

  void Invoke(RoutineOwner* owner, std::string name, std::function<void()> fn, float delay,
              float repeatRate);
  void CancelInvoke(const RoutineOwner* owner, const std::string& name);
  bool IsInvoking(const RoutineOwner* owner, const std::string& name) const;
  void RunDueInvokes();

  // The owner is going away: its routines and calls end now.
  void ForgetOwner(const RoutineOwner* owner);

 private:
  struct Entry {
    Routine::Handle handle;
    RoutineOwner* owner = nullptr;
    std::uint64_t id = 0;
    std::int64_t suspendFrame = 0;
    std::int64_t suspendFixed = 0;
    FrameStage suspendStage = FrameStage::Idle;
    bool running = false;
    bool stopped = false;
  };
  struct Call {
    RoutineOwner* owner = nullptr;
    std::string name;
    std::function<void()> fn;
    double due = 0.0;
    float repeatRate = -1.0f;  // < 0: once
    bool cancelled = false;
  };

  void ResumeAt(FrameStage stage);
  void Advance(Entry& e);  // resume once, stamp the new wait
  bool Due(const Entry& e, FrameStage stage) const;
  void Sweep();
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Call>> calls_;
  std::uint64_t nextId_ = 1;
  int passDepth_ = 0;
};

}  // namespace platform
