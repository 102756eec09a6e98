/*
 * Lays out a generated map and works out how hard the next one is. Awake takes the difficulty from
 * the fixed settings or the store, has Plan draw the positions, instantiates the templates there,
 * widens the bounds and, for maps of the series, writes the raised difficulty back. Plan touches
 * no scene object and depends only on its difficulty and its draws, so reordering the draws
 * changes every seeded map.
 */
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
  // A stored value outside the range is pulled to its nearer end: 0 bombs reads as 20.
  return std::clamp(StoredPreferences::GetInt(key), low, high);
}

}  // namespace

void Generator::ResetShared() {
  count_bomb = 20;
  count_pila = 10;
  r = 0;
  factor = 1.2f;
}

MapPlan Generator::Plan(MapDifficulty& d, const Draw& draw) {
  MapPlan plan;
  // Reads d at each call, not once, so a factor raised between two batches widens the area of the
  // later one.
  const auto spot = [&] {
    const float fr = static_cast<float>(d.r);
    // With factor 1.4 and r 0, x falls in 14 to 560 and y in -280 to 245.
    const float x = draw(10.0f * d.factor + fr, 400.0f * d.factor + fr);
    const float y = draw(fr - 200.0f * d.factor, fr + 175.0f * d.factor);
    return platform::Vector3{x, y, 0.0f};
  };
  const auto spots = [&](int n) {
    std::vector<platform::Vector3> out;
    for (int k = 0; k < n; ++k) out.push_back(spot());
    return out;
  };
  // On level 1 no finish is drawn, and the scene's finish stays where it was put.
  if (d.level >= 2) {
    const float fr = static_cast<float>(d.r);
    const float x = draw(30.0f * d.factor + fr, 350.0f * d.factor + fr);
    const float y = draw(fr - 200.0f * d.factor, fr + 175.0f * d.factor);
    plan.finish = platform::Vector3{x, y, 0.0f};
  }
  plan.coins = spots(d.coins);
  if (d.level >= 3) {
    // Raised after the finish and coins are drawn but before the bombs and saws, which already use
    // it: coins laid at 1.4 go with bombs at 1.47. The ten extra coins count only for the next map
    // of the series.
    d.factor += kFactorStep;
    d.bombs += 2;
    d.saws += 2;
    d.coins += 10;
    plan.bombs = spots(d.bombs);
  }
  if (d.level >= 10) plan.saws = spots(d.saws);
  return plan;
}

MapPlan Generator::Plan(MapDifficulty& d, std::uint32_t seed) {
  platform::Random::Generator own(seed);
  return Plan(d, [&own](float a, float b) { return own.Range(a, b); });
}

void Generator::PlaceAll(const platform::Template& t, const std::vector<platform::Vector3>& spots,
                         platform::Transform* map,
                         std::vector<platform::Ref<platform::GameObject>>* kept) const {
  if (spots.empty()) return;
  if (!t.build) {
    platform::Debug::LogWarning("Generator: no template for " + std::to_string(spots.size()) +
                                " objects");
    return;
  }
  for (const platform::Vector3& at : spots) {
    platform::GameObject* go = platform::Instantiate(t, at, platform::Quaternion::identity(), map);
    if (kept) kept->emplace_back(go);
  }
}

void Generator::Bound(float from, float to, int offset) const {
  KRAYLO_EXPECT(bounds, "Generator: no bounds; a car falling off the map never ends its run");
  if (!bounds) return;
  const float fr = static_cast<float>(offset);
  // The left edge takes the smaller factor and the other three the larger, so the box holds the
  // coins and the later pieces alike: 1.4 and 1.47 with offset 0 give x from 14 to 588 and y from
  // -294 to 257.25.
  bounds->Include({10.0f * from + fr, fr - 200.0f * to});
  bounds->Include({400.0f * to + fr, fr + 175.0f * to});
  // A finish left where the scene put it may lie outside that box, so it is included by its own
  // position.
  if (finish) bounds->Include(platform::Vector2(finish->position()));
}

void Generator::Awake() {
  platform::Transform* map = platform::GameObject::Create("map")->transform();
  MapDifficulty d;
  if (fixed) {
    d = *fixed;
  } else {
    d.level = StoredPreferences::LevOld();
    LevelForOld::level = d.level;
    d.factor = StoredFactor();
    d.bombs = StoredCount(StoredPreferences::kBomb, 20, 70);
    d.saws = StoredCount(StoredPreferences::kPila, 10, 50);
    d.coins = StoredCount(StoredPreferences::kCount, 100, 250);
    d.r = r;
  }
  // Plan raises d.factor, so the factor the coins are drawn with is kept here for Bound.
  const float coinFactor = d.factor;
  // A fixed map draws from a sequence of its own, so whatever was played
  // before it, its seed alone decides it.
  const MapPlan plan =
      fixed ? Plan(d, seed)
            : Plan(d, [](float a, float b) { return platform::Random::Range(a, b); });

  if (plan.finish && finish) finish->SetLocalPosition(*plan.finish);
  PlaceAll(coins, plan.coins, map, &placedCoins);
  PlaceAll(bomb, plan.bombs, map, nullptr);
  PlaceAll(pila, plan.saws, map, nullptr);
  Bound(coinFactor, d.factor, d.r);
  // A fixed map leaves the shared values and the store alone, so the series goes on from where it
  // was.
  if (fixed) return;

  factor = d.factor;
  count_bomb = d.bombs;
  count_pila = d.saws;
  count = d.coins;
  if (d.level >= 21) {
    count_bomb += 5;
    count_pila += 5;
    // Moves the next map's whole area by 40 both right and up. Unlike the counts, r is not stored
    // below, so it starts again from 0 in a new run.
    r += 40;
  }

  // Values may be stored above their range and are cut when read: a factor of 5.0 is written as
  // 5.07 and comes back as 5.0.
  StoredPreferences::SetFloat(StoredPreferences::kFactor, factor);
  StoredPreferences::SetInt(StoredPreferences::kPila, count_pila);
  StoredPreferences::SetInt(StoredPreferences::kBomb, count_bomb);
  StoredPreferences::SetInt(StoredPreferences::kCount, count);
}

}  // namespace game
