#include "levels/generator.h"

#include <algorithm>
#include <cmath>

#include "base/stored_preferences.h"
#include "levels/level_for_old.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_check.h"
#include "platform/core/shared_state.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"

namespace game {

int Generator::count_bomb = 20;
int Generator::count_pila = 10;
int Generator::r = 0;
float Generator::factor = 1.2f;

namespace {

const bool kRegistered = platform::SharedState::Register("Generator", &Generator::ResetShared);

constexpr float kMinFactor = 1.2f;
constexpr float kMaxFactor = 5.0f;
constexpr float kFactorStep = 0.07f;

float StoredFactor() {
  const float f = StoredPreferences::GetFloat(StoredPreferences::kFactor);
  // A damaged store may hold no number at all; such a map is the easiest.
  if (!std::isfinite(f)) {
    platform::Debug::LogWarning("Generator: stored factor is not a number; 1.2 instead");
    return kMinFactor;
  }
  return std::clamp(f, kMinFactor, kMaxFactor);
}

int StoredCount(std::string_view key, int low, int high) {
  return std::clamp(StoredPreferences::GetInt(key), low, high);
}

}  // namespace

void Generator::ResetShared() {
  count_bomb = 20;
  count_pila = 10;
  r = 0;
  factor = 1.2f;
}

platform::Vector3 Generator::Spot() {
  const float fr = static_cast<float>(r);
  const float x = platform::Random::Range(10.0f * factor + fr, 400.0f * factor + fr);
  const float y = platform::Random::Range(fr - 200.0f * factor, fr + 175.0f * factor);
  return {x, y, 0.0f};
}

void Generator::PlaceAll(const platform::Template& t, int n, platform::Transform* map) const {
  if (!t.build) {
    platform::Debug::LogWarning("Generator: no template for " + std::to_string(n) + " objects");
    return;
  }
  for (int k = 0; k < n; ++k)
    platform::Instantiate(t, Spot(), platform::Quaternion::identity(), map);
}

void Generator::Bound(float from, float to) const {
  KRAYLO_EXPECT(bounds, "Generator: no bounds; a car falling off the map never ends its run");
  if (!bounds) return;
  const float fr = static_cast<float>(r);
  bounds->Include({10.0f * from + fr, fr - 200.0f * to});
  bounds->Include({400.0f * to + fr, fr + 175.0f * to});
  if (finish) bounds->Include(platform::Vector2(finish->position()));
}

void Generator::Awake() {
  const int L = StoredPreferences::LevOld();
  LevelForOld::level = L;
  platform::Transform* map = platform::GameObject::Create("map")->transform();

  factor = StoredFactor();
  count_bomb = StoredCount(StoredPreferences::kBomb, 20, 70);
  count_pila = StoredCount(StoredPreferences::kPila, 10, 50);
  count = StoredCount(StoredPreferences::kCount, 100, 250);

  if (L >= 2 && finish) {
    const float fr = static_cast<float>(r);
    const float x = platform::Random::Range(30.0f * factor + fr, 350.0f * factor + fr);
    const float y = platform::Random::Range(fr - 200.0f * factor, fr + 175.0f * factor);
    finish->SetLocalPosition({x, y, 0.0f});
  }

  PlaceAll(coins, count, map);
  const float coinFactor = factor;

  if (L >= 3) {
    factor += kFactorStep;
    count_bomb += 2;
    count_pila += 2;
    count += 10;
    PlaceAll(bomb, count_bomb, map);
  }
  if (L >= 10) PlaceAll(pila, count_pila, map);
  Bound(coinFactor, factor);
  if (L >= 21) {
    count_bomb += 5;
    count_pila += 5;
    r += 40;
  }

  StoredPreferences::SetFloat(StoredPreferences::kFactor, factor);
  StoredPreferences::SetInt(StoredPreferences::kPila, count_pila);
  StoredPreferences::SetInt(StoredPreferences::kBomb, count_bomb);
  StoredPreferences::SetInt(StoredPreferences::kCount, count);
}

}  // namespace game
