// The generated maps: what a map holds at each level of difficulty, what it
// carries to the next, and its finish.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "base/shared_values.h"
#include "base/sound_effects.h"
#include "base/stored_preferences.h"
#include "common/world.h"
#include "levels/finish.h"
#include "levels/finish_manager.h"
#include "levels/generator.h"
#include "levels/level_for_old.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_clip.h"
#include "workshop/level_bounds.h"

namespace {

using game::Generator;
using game::StoredPreferences;
using platform::GameObject;

// Every test here seeds the stored values first, calls Generate, and then reads the outcome from
// three places: the pieces under "map", the finish and bounds kept in the fixture, and the
// preferences the generator wrote back.
class GeneratorTest : public testing_support::World {
 protected:
  // A generator made as the scene makes it, with the finish at (5, 5) and
  // the map's bounds reaching from the start at (0, 0).
  void Generate() {
    finish = GameObject::Create("Finish");
    // x = 5 lies left of anything a map may place, since the lowest limit checked is 12, so a
    // finish that was moved can't be mistaken for one left alone.
    finish->transform()->SetPosition({5.0f, 5.0f, 0.0f});
    bounds = GameObject::Create("Bounds")->AddComponent<game::LevelBounds>();
    bounds->Include({0.0f, 0.0f});
    GameObject* host = GameObject::Create("Generator");
    // The host stays inactive while the generator is wired, because activating it is what lays the
    // map. With the fields set later, the generator would run without its finish, bounds or
    // pieces.
    host->SetActive(false);
    auto* g = host->AddComponent<Generator>();
    g->finish = finish->transform();
    g->bounds = bounds;
    // The builders do nothing: a piece needs only its name, which is what Placed counts by.
    g->coins = {"coin", [](GameObject&) {}};
    g->bomb = {"bomb", [](GameObject&) {}};
    g->pila = {"pila", [](GameObject&) {}};
    host->SetActive(true);
  }
  // What lies under "map", by name, and whether all of it lies in the
  // region of factors lo (coins) to hi (what comes after the increase).
  std::map<std::string, int> Placed(float lo, float hi, bool& inRegion) const {
    std::map<std::string, int> n;
    // An empty map also counts as in the region, so callers check the counts as well.
    inRegion = true;
    for (platform::Transform* t : GameObject::Find("map")->transform()->children()) {
      ++n[t->gameObject()->name];
      const platform::Vector3 p = t->position();
      // For factors 1.2 and 1.27 the box is x from 12 to 508 and y from -254 to 222.25. It is one
      // box around all kinds of piece, so a coin outside its own smaller area but inside the
      // bombs' still passes.
      inRegion =
          inRegion && p.x >= 10 * lo && p.x <= 400 * hi && p.y >= -200 * hi && p.y <= 175 * hi;
    }
    return n;
  }

  // Both pointers refer to the objects of the latest Generate call and are replaced by the next
  // one.
  GameObject* finish = nullptr;
  game::LevelBounds* bounds = nullptr;
};

TEST_F(GeneratorTest, AFirstMapHasOnlyCoinsAndLeavesTheFinishWhereItWas) {
  Generate();
  bool inRegion = false;
  // Both factors are 1.2 because a first map has no increase; the values stored below are
  // therefore the starting ones.
  const auto placed = Placed(1.2f, 1.2f, inRegion);
  EXPECT_EQ(placed, (std::map<std::string, int>{{"coin", 100}}));
  EXPECT_TRUE(inRegion);
  EXPECT_EQ(finish->transform()->position(), platform::Vector3(5.0f, 5.0f, 0.0f));
  EXPECT_EQ(game::LevelForOld::level, 1);
  EXPECT_FLOAT_EQ(StoredPreferences::GetFloat(StoredPreferences::kFactor), 1.2f);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kBomb), 20);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kPila), 10);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCount), 100);
}

TEST_F(GeneratorTest, TheThirdLevelAddsBombsAndCarriesAHarderMapOn) {
  StoredPreferences::SetInt(StoredPreferences::kLevOld, 3);
  Generate();
  bool inRegion = false;
  // Coins are laid before the increase and bombs after it: 100 coins at factor 1.2, then 20+2
  // bombs at 1.27. The raised coin count, 110, is only stored, as are the 12 saws, which this map
  // doesn't place.
  const auto placed = Placed(1.2f, 1.27f, inRegion);
  EXPECT_EQ(placed, (std::map<std::string, int>{{"coin", 100}, {"bomb", 22}}));
  EXPECT_TRUE(inRegion);
  const platform::Vector3 f = finish->transform()->position();
  // These limits are 30, 350, -200 and 175 times 1.2, so the finish is held to the factor from
  // before the increase.
  EXPECT_TRUE(f.x >= 36.0f && f.x <= 420.0f && f.y >= -240.0f && f.y <= 210.0f)
      << f.x << " " << f.y;
  EXPECT_NE(f, platform::Vector3(5.0f, 5.0f, 0.0f));
  EXPECT_EQ(game::LevelForOld::level, 3);
  EXPECT_NEAR(StoredPreferences::GetFloat(StoredPreferences::kFactor), 1.27f, 1e-6f);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kPila), 12);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kBomb), 22);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kCount), 110);
  // The map reaches from the start over the whole placement area: the
  // coins' from 12 across, the bombs' wider one up and down.
  EXPECT_EQ(bounds->min.x, 0.0f);
  // The outer edges are -200, 400 and 175 times the raised factor 1.27.
  EXPECT_NEAR(bounds->min.y, -254.0f, 1e-3f);
  EXPECT_NEAR(bounds->max.x, 508.0f, 1e-3f);
  EXPECT_NEAR(bounds->max.y, 222.25f, 1e-3f);
}

// Which map this is comes from the maps' own counter, "lev-old", never from
// the designed levels' "level_n": a player who plays only maps meets bombs
// from the third and saws from the tenth.
TEST_F(GeneratorTest, TheMapsGrowHarderByTheirOwnCounterWhateverTheDesignedLevels) {
  struct Case {
    int levOld;
    int levelN;
    int bombs;
    int saws;
  };
  const Case cases[] = {{1, 30, 0, 0}, {2, 0, 0, 0}, {3, 0, 22, 0}, {10, 0, 22, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE("lev-old " + std::to_string(c.levOld));
    // Each Generate stores what it carries on. Without this reset the tenth map would start from
    // the third's 22 bombs and place 24 instead of 22.
    for (std::string_view key : {StoredPreferences::kFactor, StoredPreferences::kBomb,
                                 StoredPreferences::kPila, StoredPreferences::kCount})
      StoredPreferences::DeleteKey(key);
    StoredPreferences::SetInt(StoredPreferences::kLevOld, c.levOld);
    StoredPreferences::SetInt(StoredPreferences::kLevelN, c.levelN);
    Generate();
    bool inRegion = false;
    // Not const, so that operator[] can give 0 for a kind that was not placed.
    auto placed = Placed(1.2f, 1.27f, inRegion);
    EXPECT_EQ(placed["coin"], 100);
    EXPECT_EQ(placed["bomb"], c.bombs);
    EXPECT_EQ(placed["pila"], c.saws);
    EXPECT_EQ(game::LevelForOld::level, c.levOld) << "the label shows the map's number";
    // Placed finds the map by name, so the old one must be gone before the next case; the step
    // lets the destruction take effect.
    platform::Destroy(GameObject::Find("map"));
    Step();
  }
}

TEST_F(GeneratorTest, CarriedValuesAreHeldToTheirRangesAndANonNumberFactorToTheEasiest) {
  StoredPreferences::SetInt(StoredPreferences::kLevOld, 21);
  StoredPreferences::SetFloat(StoredPreferences::kFactor, std::nanf(""));
  StoredPreferences::SetInt(StoredPreferences::kBomb, 1000);
  StoredPreferences::SetInt(StoredPreferences::kPila, -5);
  StoredPreferences::SetInt(StoredPreferences::kCount, 77);
  Generate();
  bool inRegion = false;
  const auto placed = Placed(1.2f, 1.27f, inRegion);
  // Bombs: 1000 is held to 70, 2 more make the 72 laid, and 5 added afterwards make the 77 stored.
  // Saws: -5 is raised to 10, giving 12 laid and 17 stored. The coin count of 77 is lifted to 100.
  EXPECT_EQ(placed, (std::map<std::string, int>{{"coin", 100}, {"bomb", 72}, {"pila", 12}}));
  EXPECT_TRUE(inRegion);
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kBomb), 77)
      << "above the range, as 70+2+5";
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kPila), 17);
  EXPECT_EQ(Generator::r, 40);
}

class GeneratedFinishTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Sounds are recorded by number instead of played, so a repeated finish shows up as a repeated
    // entry. The hook captures this and is valid only while the fixture lives.
    game::SoundEffects::player = [this](int n) { played.push_back(n); };
    platform::Physics2D::SetAutoSimulation(true);
    sprite = GameObject::Create("FinishSprite");
    platform::AnimationClip clip("Game_over");
    // The clip grows the sprite from nothing to full size in one second, which the test has to
    // wait out.
    clip.Scale("", {{0.0f, {0.0f, 0.0f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f}}});
    sprite->AddComponent<platform::Animation>()->AddClip(clip);
    manager = GameObject::Create("Finish_manager")->AddComponent<game::Finish_manager>();
    manager->finish_sprite = sprite;
    zone = GameObject::Create("Finish");
    auto* box = zone->AddComponent<platform::BoxCollider2D>();
    // Centred on the origin, the zone covers x from -2 to 2 and y from -0.5 to 0.5.
    box->SetSize({4.0f, 1.0f});
    box->SetIsTrigger(true);
    zone->AddComponent<game::Finish>();
    Step();
  }
  // A dynamic thing gets a body and a solid collider, so it falls; any other stays put as a
  // bodiless trigger.
  GameObject* Thing(const char* tag, platform::Vector2 at, bool dynamic) {
    GameObject* go = GameObject::Create(tag);
    go->tag = tag;
    go->transform()->SetPosition({at.x, at.y, 0.0f});
    if (dynamic) go->AddComponent<platform::Rigidbody2D>();
    auto* c = go->AddComponent<platform::CircleCollider2D>();
    c->SetRadius(0.3f);
    c->SetIsTrigger(!dynamic);
    return go;
  }

  std::vector<int> played;
  GameObject* sprite = nullptr;
  GameObject* zone = nullptr;
  game::Finish_manager* manager = nullptr;
};

TEST_F(GeneratedFinishTest, TwoWheelsEnteringTogetherFinishTheMapOnce) {
  // A coin lying in the zone finishes nothing.
  Thing("Untagged", {0.0f, 0.0f}, false);
  Steps(5);
  EXPECT_FALSE(manager->isFinished);

  // Set beforehand so that the false expected at the end can only come from the finish.
  game::MassiveShared::time = true;
  // Both wheels start at the same height, their lowest points at 1.2 and so 0.7 above the zone,
  // and fall into it together.
  Thing("Player", {-1.0f, 1.5f}, true);
  Thing("Player", {1.0f, 1.5f}, true);
  Steps(40);
  ASSERT_TRUE(manager->isFinished);
  // A second finish would show here as another 5, or below as a counter of 3 instead of 2.
  EXPECT_EQ(played, std::vector<int>{5});
  EXPECT_EQ(StoredPreferences::GetInt(StoredPreferences::kLevOld), 2);
  EXPECT_TRUE(sprite->activeSelf());
  Steps(30);
  EXPECT_FALSE(game::MassiveShared::time) << "held still after the animation";
  EXPECT_FALSE(manager->enabled());
  EXPECT_FALSE(sprite->GetComponent<platform::Animation>()->enabled());
}

}  // namespace
