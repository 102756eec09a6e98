/*
 * Keeps two lists, coroutine entries and delayed calls, and moves both forward when the frame
 * reaches the matching stage. Start runs a routine to its first wait; each later pass asks Due
 * about every live entry and lets Advance resume it and stamp the next wait. Stopping or
 * cancelling only sets a flag, and the removal happens in Sweep or at the end of RunDueInvokes, so
 * indexes stay valid while user code runs. Both lists hold unique_ptrs, so an Entry or Call keeps
 * its address when user code adds more.
 */
#include "platform/time/routine_scheduler.h"

#include <algorithm>

namespace platform {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (e->handle) e->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(RoutineOwner* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto entry = std::make_unique<Entry>();
  entry->handle = h;
  entry->owner = owner;
  entry->id = nextId_++;
  h.promise().id = entry->id;
  h.promise().owner = owner;
  Entry* e = entry.get();
  entries_.push_back(std::move(entry));
  Advance(*e);
  // An empty handle means there is nothing left to wait for, which lets an awaiting parent carry
  // on at once. The finished entry itself stays in the list until the next Sweep.
  if (e->handle.promise().finished || e->stopped) return {};
  return {e->id};
}

void RoutineScheduler::Advance(Entry& e) {
  // While this is set, Sweep leaves the entry alone, so a body that stops itself does not have its
  // frame destroyed under it. It also keeps a nested pass from resuming the same coroutine again.
  e.running = true;
  // Cleared first, so that a kind of None after the resume can only mean that the body suspended
  // without setting a wait.
  e.handle.promise().wait = WaitSpec{};
  e.handle.resume();
  e.running = false;
  if (e.handle.promise().finished) return;
  // Stamp the wait with the moment it began.
  WaitSpec& w = e.handle.promise().wait;
  e.suspendFrame = Time::frameCount();
  e.suspendFixed = Time::fixedStepCount();
  e.suspendStage = Time::stage();
  // A 0.5 second wait begun at game time 10.0 is due from 10.5.
  if (w.kind == WaitKind::Seconds) w.until = Time::timeAsDouble() + w.duration;
  if (w.kind == WaitKind::Realtime) w.until = Time::realtimeAsDouble() + w.duration;
  if (w.kind == WaitKind::None) {
    // A co_await of something that is not a wait of ours: treat as a frame.
    w.kind = WaitKind::NextFrame;
  }
}

// Tells whether an entry's wait may end at this stage. The comparison of stages relies on
// FrameStage being declared in the order the stages occur in a frame.
bool RoutineScheduler::Due(const Entry& e, FrameStage stage) const {
  const WaitSpec& w = e.handle.promise().wait;
  const std::int64_t frame = Time::frameCount();
  // A wait that began earlier in this frame, before this stage, may end in it.
  const bool laterThanSuspend =
      frame > e.suspendFrame || (frame == e.suspendFrame && e.suspendStage < stage);
  switch (w.kind) {
    case WaitKind::FixedStep:
      return stage == FrameStage::Fixed && Time::fixedStepCount() > e.suspendFixed;
    case WaitKind::EndOfFrame:
      return stage == FrameStage::EndOfFrame && laterThanSuspend;
    case WaitKind::NextFrame:
      // Needs a later frame, unlike the timed waits: a WaitSeconds(0) begun before the Routines
      // stage can end in the same frame, NextFrame cannot.
      return stage == FrameStage::Routines && frame > e.suspendFrame;
    case WaitKind::Seconds:
      return stage == FrameStage::Routines && laterThanSuspend && Time::timeAsDouble() >= w.until;
    case WaitKind::Realtime:
      return stage == FrameStage::Routines && laterThanSuspend &&
             Time::realtimeAsDouble() >= w.until;
    case WaitKind::Until:
      // The predicate comes last, so it is called only in the Routines stage and once the wait is
      // old enough. An empty one counts as met.
      return stage == FrameStage::Routines && laterThanSuspend && (!w.pred || w.pred());
    case WaitKind::Routine:
      // No stage is checked, so any pass can end this wait. An awaited child sits behind its
      // parent in the list, so when it ends during a pass the parent goes on in the next pass, not
      // this one.
      return !IsRunning(RoutineHandle{w.routine});
    case WaitKind::None:
      return true;
  }
  return false;
}

void RoutineScheduler::ResumeAt(FrameStage stage) {
  ++passDepth_;
  // By index and up to the count at the start: routines started during the
  // pass wait for the next one.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.running || e.handle.promise().finished) continue;
    if (Due(e, stage)) Advance(e);
  }
  --passDepth_;
  Sweep();
}

void RoutineScheduler::ResumeAfterFixedStep() {
  ResumeAt(FrameStage::Fixed);
}
void RoutineScheduler::ResumeAfterUpdate() {
  ResumeAt(FrameStage::Routines);
}
void RoutineScheduler::ResumeAtEndOfFrame() {
  ResumeAt(FrameStage::EndOfFrame);
}

void RoutineScheduler::Sweep() {
  // During a pass, an erase would shift the entries that ResumeAt reaches by index, so removal
  // waits until the outermost pass is over.
  if (passDepth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    if (e->running) return false;
    if (!e->stopped && !e->handle.promise().finished) return false;
    e->handle.destroy();
    return true;
  });
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  for (const auto& e : entries_)
    if (e->id == id) return e.get();
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* e = Find(handle.id)) e->stopped = true;
  Sweep();
}

void RoutineScheduler::StopAll(const RoutineOwner* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) e->stopped = true;
  Sweep();
}

// A stopped routine counts as ended even while its body is still on the stack. Ids start at 1 and
// are not reused, so an empty handle or a swept id gives false.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->stopped && !e->handle.promise().finished;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const auto& e) { return !e->stopped && !e->handle.promise().finished; }));
}

void RoutineScheduler::Invoke(RoutineOwner* owner, std::string name, std::function<void()> fn,
                              float delay, float repeatRate) {
  auto c = std::make_unique<Call>();
  c->owner = owner;
  c->name = std::move(name);
  c->fn = std::move(fn);
  c->due = Time::timeAsDouble() + std::max(0.0f, delay);
  c->repeatRate = repeatRate;
  calls_.push_back(std::move(c));
}

// An empty name matches all of the owner's calls.
void RoutineScheduler::CancelInvoke(const RoutineOwner* owner, const std::string& name) {
  for (auto& c : calls_)
    if (c->owner == owner && (name.empty() || c->name == name)) c->cancelled = true;
}

bool RoutineScheduler::IsInvoking(const RoutineOwner* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const auto& c) {
    return !c->cancelled && c->owner == owner && (name.empty() || c->name == name);
  });
}

void RoutineScheduler::RunDueInvokes() {
  const double now = Time::timeAsDouble();
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Call* c = calls_[i].get();
    if (c->cancelled || now < c->due) continue;
    if (c->repeatRate < 0.0f) {
      // Marked before the call, so IsInvoking no longer counts this entry while its own function
      // runs.
      c->cancelled = true;
    } else {
      // A rate of 0 would fire forever in one frame; once a frame at most.
      c->due = std::max(c->due + c->repeatRate, now + 1e-9);
    }
    auto fn = c->fn;  // the call may cancel or add calls
    fn();
  }
  std::erase_if(calls_, [](const std::unique_ptr<Call>& c) { return c->cancelled; });
}

void RoutineScheduler::ForgetOwner(const RoutineOwner* owner) {
  StopAll(owner);
  // Entries that outlive the sweep, because they are running or a pass is under way, must not
  // match a new owner that happens to get the same address.
  for (auto& e : entries_)
    if (e->owner == owner) e->owner = nullptr;
  CancelInvoke(owner, "");
}

}  // namespace platform
