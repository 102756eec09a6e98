#pragma once
// Game time. Play is stopped and resumed through the one global time scale
// (1 runs, 0.0001 nearly stops), never through a pause state. Fixed steps of
// fixedDeltaTime follow scaled time through an accumulator, so at a scale of
// 0.0001 a fixed step comes only every 200 s of real time.
#include <cstdint>

namespace platform {

// Where the frame loop is; routines use it to know which waits are due.
enum class FrameStage : std::uint8_t {
  Idle = 0,
  Poll = 1,
  Fixed = 2,
  Starts = 3,
  Interface = 4,
  Update = 5,
  Routines = 6,
  LateUpdate = 7,
  Render = 8,
  EndOfFrame = 9,
  Cleanup = 10,
};

class Time {
 public:
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;

  static float timeScale() { return s_.timeScale; }
  // Any value >= 0; negative and NaN are refused (they would run time back).
  static void SetTimeScale(float scale);

  // Game time: scaled, in seconds since the start. Inside a fixed step it is
  // the time of that step.
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble() { return s_.inFixedStep ? s_.fixedTime : s_.time; }
  static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
  static float fixedTime() { return static_cast<float>(s_.fixedTime); }
  // Frame time, scaled; inside a fixed step it is fixedDeltaTime.
  static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
  static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
  static float fixedDeltaTime() { return s_.fixedDeltaTime; }
  static void SetFixedDeltaTime(float step);
  static float realtimeSinceStartup() { return static_cast<float>(s_.realtime); }
  static double realtimeAsDouble() { return s_.realtime; }
  static std::int64_t frameCount() { return s_.frameCount; }
  static std::int64_t fixedStepCount() { return s_.fixedStepCount; }
  static bool inFixedTimeStep() { return s_.inFixedStep; }
  // Frames per second the app aims for; -1 means as fast as the display.
  static int targetFrameRate() { return s_.targetFrameRate; }
  static void SetTargetFrameRate(int fps) { s_.targetFrameRate = fps; }
  static FrameStage stage() { return s_.stage; }

 private:
  friend class Engine;
  struct State {
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    double accumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    FrameStage stage = FrameStage::Idle;
  };
  static State s_;
};

}  // namespace platform
