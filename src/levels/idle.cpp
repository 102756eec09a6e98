#include "levels/idle.h"

#include <cmath>
#include <string>

#include "base/label.h"
#include "base/sound_effects.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"
#include "platform/ui/animation.h"
#include "stroke/draw.h"

namespace game {

namespace {
// Seconds of game time between two looks at the car's speed.
constexpr float kCheckEvery = 0.5f;
// Seconds of game time each number of the countdown stays.
constexpr float kNumberTime = 1.0f;
constexpr int kCountFrom = 3;
}  // namespace

void idle::Awake() {
  instance = this;
  body = gameObject()->GetComponent<platform::Rigidbody2D>();
}

void idle::StartCheck() {
  StartRoutine(CheckSpeed());
}

bool idle::RunEnded() {
  return GameOverShared::g && GameOverShared::g->isGameOver;
}

platform::Routine idle::CheckSpeed() {
  for (;;) {
    if (!body) co_return;
    if (std::fabs(body->velocity().x) > minSpeed) {
      // A running countdown sees this at its next number and stops.
      isMinVelocity = false;
    } else if (!isCountdown && !isOver && !RunEnded()) {
      isMinVelocity = true;
      StartRoutine(Countdown());
    }
    co_await platform::WaitSeconds(kCheckEvery);
  }
}

platform::Routine idle::Countdown() {
  isCountdown = true;
  if (coutdown) coutdown->SetActive(true);
  for (int i = kCountFrom; i > 0;) {
    SetLabel(coutdown.get(), std::to_string(i));
    if (coutdown)
      if (auto* anim = coutdown->GetComponent<platform::Animation>()) anim->Play("coutdown");
    SoundEffects::Play(SoundEffects::kCountdown);
    if (!isMinVelocity) {
      if (coutdown) coutdown->SetActive(false);
      isCountdown = false;
      co_return;
    }
    co_await platform::WaitSeconds(kNumberTime);
    co_await platform::WaitEndOfFrame();
    platform::Debug::Log(std::to_string(i));
    --i;
  }
  isCountdown = false;
  if (coutdown) coutdown->SetActive(false);
  if (Draw::instance) Draw::instance->gameObject()->SetActive(false);
  isOver = true;
  // The run may have ended another way while the numbers ran.
  if (RunEnded()) co_return;
  KRAYLO_EXPECT(GameOverShared::g, "idle: no Game_over to end the run");
  if (GameOverShared::g) GameOverShared::g->Game_ov();
}

}  // namespace game
