/*
 * Places random pieces through a chain of delayed calls: Start makes the first Spawn, and each
 * Spawn books the next until the run is over.
 */
#include "endless/spawner_script.h"

#include <cmath>

#include "base/run_end.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"

namespace game {

float SpawnerScript::timeMin = 1.5f;
float SpawnerScript::timeMax = 2.0f;

namespace {
const bool kRegistered =
    platform::SharedState::Register("SpawnerScript", &SpawnerScript::ResetShared);
}  // namespace

void SpawnerScript::ResetShared() {
  timeMin = 1.5f;
  timeMax = 2.0f;
}

void SpawnerScript::Start() {
  // The wait range is static, so a range left by an earlier run is dropped before the first wait
  // is drawn.
  timeMin = 1.5f;
  timeMax = 2.0f;
  Spawn();
}

void SpawnerScript::Spawn() {
  if (GameOverShared::g && GameOverShared::g->isGameOver) return;
  if (SpawnObjects.empty()) {
    // Nothing to choose from yet: say so once and keep the chain going, so
    // pieces offered later still come.
    if (!warned_)
      platform::Debug::LogError("SpawnerScript on " + gameObject()->name + ": no pieces to spawn");
    warned_ = true;
  } else if (FarEnough()) {
    // The upper end is left out: three pieces give 0 to 2.
    r = platform::Random::Range(0, static_cast<int>(SpawnObjects.size()));
    SpawnObject = SpawnObjects[static_cast<std::size_t>(r)];
    const float dy = platform::Random::Range(kBelow, placed_ ? kAbove : firstAbove);
    const platform::Vector3 at = transform()->position();
    platform::Instantiate(SpawnObject, {at.x, at.y + dy, at.z}, platform::Quaternion::identity());
    placed_ = true;
    lastX_ = at.x;
  }
  // Booked even when nothing was placed, or the chain would end.
  Invoke(
      "Spawn", [this] { Spawn(); }, platform::Random::Range(timeMin, timeMax));
}

bool SpawnerScript::FarEnough() const {
  // With minDistance 10 and the last piece at x 50, x 58 is refused and 60 passes.
  return !placed_ || std::fabs(transform()->position().x - lastX_) >= minDistance;
}

}  // namespace game
