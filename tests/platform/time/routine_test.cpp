/*
 * Drives coroutines through the engine frame by frame and checks when each kind of wait lets them
 * go on. A behaviour's member coroutine is handed to StartRoutine, runs at once to its first wait,
 * and is then resumed during later calls of Step; the bodies append to a log or bump a counter so
 * that the order can be compared. A plain Step stands for a sixtieth of a second, which is why the
 * tests count waits in frames. Routines belong to the object that started them and end with its
 * deactivation or destruction.
 */
#include <gtest/gtest.h>

#include "common/world.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/time/time.h"

namespace {

using namespace platform;

class RoutineTest : public testing_support::World {};

struct Waiter : Behaviour {
  std::vector<std::string> log;
  // The seconds are copied into the coroutine's frame, but the Waiter itself is only referred to,
  // so the body must not be resumed once its object has been freed.
  Routine Game(float seconds) {
    log.push_back("begin");
    co_await WaitSeconds(seconds);
    log.push_back("game");
  }
  Routine Real(float seconds) {
    co_await WaitRealtime(seconds);
    log.push_back("real");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("frame" + std::to_string(Time::frameCount()));
      co_await NextFrame();
    }
  }
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  int ticks = 0;
};

TEST_F(RoutineTest, StartRunsTheBodyAtOnceUpToItsFirstWait) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Game(1.0f));
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, NextFrameResumesOnceAFrame) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  Step();  // frame 1
  // The first entry is logged here, during frame 1, then two of the three frames add one each; the
  // third only resumes the loop so that it can finish.
  w->StartRoutine(w->Frames(3));
  Steps(3);
  EXPECT_EQ(w->log, (std::vector<std::string>{"frame1", "frame2", "frame3"}));
}

TEST_F(RoutineTest, GameTimeWaitsStretchWhileRealTimeWaitsDoNot) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  Time::SetTimeScale(0.0001f);
  w->StartRoutine(w->Game(0.0002f));  // 2 s of real time at this scale
  w->StartRoutine(w->Real(1.0f));
  Steps(61);  // a bit over one second
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real"}));
  Steps(60);  // a bit over two seconds
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(RoutineTest, AWaitOfGameSecondsNeverEndsWhileTimeIsStopped) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  Time::SetTimeScale(0.0f);
  w->StartRoutine(w->Game(0.1f));
  Steps(600);
  EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
  GameObject* a = GameObject::Create("a");
  auto* wa = a->AddComponent<Waiter>();
  wa->StartRoutine(wa->Forever());
  GameObject* b = GameObject::Create("b");
  auto* wb = b->AddComponent<Waiter>();
  wb->StartRoutine(wb->Forever());
  Steps(2);
  // One tick from the start itself and one from each of the two frames.
  EXPECT_EQ(wa->ticks, 3);
  a->SetActive(false);
  // wb is not read after this; the empty count of running routines stands in for its ticks.
  Destroy(b);
  Steps(3);
  EXPECT_EQ(wa->ticks, 3);
  EXPECT_EQ(engine->routines().RunningCount(), 0u);
  // Reactivation does not bring the old routine back.
  a->SetActive(true);
  Steps(2);
  EXPECT_EQ(wa->ticks, 3);
}

TEST_F(RoutineTest, StopOneOrAll) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  RoutineHandle h = w->StartRoutine(w->Forever());
  w->StartRoutine(w->Forever());
  Step();
  // Two routines, each with one tick at the start and one in the frame; after h is stopped a frame
  // adds just one.
  EXPECT_EQ(w->ticks, 4);
  w->StopRoutine(h);
  Step();
  EXPECT_EQ(w->ticks, 5);
  w->StopAllRoutines();
  Step();
  EXPECT_EQ(w->ticks, 5);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  struct SelfStopper : Behaviour {
    int after = 0;
    Routine Run() {
      co_await NextFrame();
      gameObject()->SetActive(false);
      ++after;  // the body goes on to its next wait, then ends
      co_await NextFrame();
      ++after;
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
  s->StartRoutine(s->Run());
  Steps(4);
  EXPECT_EQ(s->after, 1);
}

TEST_F(RoutineTest, AwaitingARoutineContinuesWhenItEnds) {
  struct Nest : Behaviour {
    std::vector<std::string> log;
    Routine Inner() {
      log.push_back("inner");
      co_await NextFrame();
      log.push_back("inner done");
    }
    Routine Outer() {
      log.push_back("outer");
      // Awaiting Inner runs it to its end before Outer goes on, so its two entries fall between
      // Outer's.
      co_await Inner();
      log.push_back("outer done");
    }
  };
  auto* n = GameObject::Create("n")->AddComponent<Nest>();
  n->StartRoutine(n->Outer());
  Steps(3);
  EXPECT_EQ(n->log, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaits) {
  struct Stages : Behaviour {
    std::vector<std::string> log;
    void LateUpdate() override { log.push_back("late"); }
    Routine End() {
      co_await WaitEndOfFrame();
      log.push_back("end");
    }
    Routine Fixed() {
      co_await WaitFixedStep();
      log.push_back("fixed");
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Stages>();
  Step(0.001);  // started; no fixed step in so short a frame
  s->log.clear();
  s->StartRoutine(s->End());
  s->StartRoutine(s->Fixed());
  Step(0.001);
  EXPECT_EQ(s->log, (std::vector<std::string>{"late", "end"}));
  // The frames now add up to 0.022 s, enough for one fixed step of 0.02 s, and the fixed step
  // comes before LateUpdate in the frame.
  Step(0.02);
  EXPECT_EQ(s->log, (std::vector<std::string>{"late", "end", "fixed", "late"}));
}

TEST_F(RoutineTest, WaitUntilTestsItsConditionEachFrame) {
  struct Cond : Behaviour {
    bool open = false;
    bool passed = false;
    Routine Gate() {
      co_await WaitUntil([this] { return open; });
      passed = true;
    }
  };
  auto* c = GameObject::Create("c")->AddComponent<Cond>();
  c->StartRoutine(c->Gate());
  Steps(5);
  EXPECT_FALSE(c->passed);
  c->open = true;
  Step();
  EXPECT_TRUE(c->passed);
}

TEST_F(RoutineTest, InvokeAndInvokeRepeatingWaitInGameTime) {
  struct Caller : Behaviour {
    int once = 0;
    int repeated = 0;
  };
  auto* c = GameObject::Create("c")->AddComponent<Caller>();
  c->Invoke(
      "once", [c] { ++c->once; }, 0.5f);
  c->InvokeRepeating(
      "tick", [c] { ++c->repeated; }, 0.1f, 0.25f);
  EXPECT_TRUE(c->IsInvoking("tick"));
  Steps(60);  // one second: once at 0.5, ticks at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(c->once, 1);
  // A fifth tick would fall at 1.1 s, after these 60 frames.
  EXPECT_EQ(c->repeated, 4);
  EXPECT_FALSE(c->IsInvoking("once"));
  c->CancelInvoke("tick");
  Steps(60);
  EXPECT_EQ(c->repeated, 4);

  // At a near-stop, a real-time delay is scheduled as scale x seconds.
  Time::SetTimeScale(0.0001f);
  c->Invoke(
      "late", [c] { ++c->once; }, 0.0001f * 1.0f);
  // The delay of 0.0001 game seconds at this scale lasts one real second, 60 frames: 55 are too
  // few and 65 enough.
  Steps(55);
  EXPECT_EQ(c->once, 1);
  Steps(10);
  EXPECT_EQ(c->once, 2);
}

TEST_F(RoutineTest, RoutinesOfADestroyedOwnerAreFreedWithoutRunning) {
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  Ref<Waiter> ref = w;
  w->StartRoutine(w->Game(0.1f));
  Destroy(w->gameObject());
  // Half a second, well past the 0.1 s wait, so a routine left over would have had time to resume.
  Steps(30);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine->routines().RunningCount(), 0u);
}

}  // namespace
