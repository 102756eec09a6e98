#pragma once
// Routines: work that spans time, written as C++20 coroutines owned by a
// behaviour.
//
//   Routine Pen::Blink() {
//     co_await WaitRealtime(0.5f);
//     for (int i = 0; i < 3; ++i) { Flip(); co_await NextFrame(); }
//   }
//   StartRoutine(Blink());
//
// A routine is started by its behaviour's StartRoutine, which runs the body at
// once up to its first co_await. It ends when the body returns, when it is
// stopped, or when its object is deactivated or destroyed. Awaiting another
// Routine runs that one as a routine of the same behaviour and continues when
// it has ended.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace platform {

class RoutineOwner;

enum class WaitKind : std::uint8_t {
  None,        // runnable: not waiting
  NextFrame,   // the next frame, after Update
  Seconds,     // game time (scaled)
  Realtime,    // real time (unscaled)
  FixedStep,   // after the next fixed step
  EndOfFrame,  // after this frame has been drawn
  Until,       // a condition, tested once a frame after Update
  Routine,     // another routine has ended
};

struct WaitSpec {
  WaitKind kind = WaitKind::None;
  double until = 0.0;          // Seconds, Realtime: the clock value to reach
  float duration = 0.0f;       // Seconds, Realtime: as asked, stamped at suspension
  std::function<bool()> pred;  // Until
  std::uint64_t routine = 0;   // Routine: the id waited for
};

struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    WaitSpec wait;
    std::uint64_t id = 0;
    RoutineOwner* owner = nullptr;
    bool finished = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    // The frame stays until the scheduler sees it finished and frees it.
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Ownership of the coroutine frame passes to the scheduler.
  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }

  // co_await Other(): run it as a routine of the same behaviour, continue
  // once it has ended.
  bool await_ready() const noexcept { return !h_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle h_ = nullptr;
};

// The awaitables. Each one only says what to wait for; the scheduler stamps
// when the wait began and decides when it is over.
struct WaitBase {
  WaitSpec spec;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(spec); }
  void await_resume() const noexcept {}
};

inline WaitBase MakeWait(WaitKind kind, float duration = 0.0f,
                         std::function<bool()> pred = nullptr) {
  WaitBase w;
  w.spec.kind = kind;
  w.spec.duration = duration;
  w.spec.pred = std::move(pred);
  return w;
}
inline WaitBase NextFrame() {
  return MakeWait(WaitKind::NextFrame);
}
inline WaitBase WaitSeconds(float seconds) {
  return MakeWait(WaitKind::Seconds, seconds);
}
inline WaitBase WaitRealtime(float seconds) {
  return MakeWait(WaitKind::Realtime, seconds);
}
inline WaitBase WaitFixedStep() {
  return MakeWait(WaitKind::FixedStep);
}
inline WaitBase WaitEndOfFrame() {
  return MakeWait(WaitKind::EndOfFrame);
}
inline WaitBase WaitUntil(std::function<bool()> pred) {
  return MakeWait(WaitKind::Until, 0.0f, std::move(pred));
}
inline WaitBase WaitWhile(std::function<bool()> pred) {
  return WaitUntil([p = std::move(pred)] { return !p(); });
}

}  // namespace platform
