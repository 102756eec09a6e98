/*
 * Checks the typed layer over the stored preferences against an in-memory store: which keys the
 * catalogue knows and with what type, what an unwritten key reads as, how numbered keys are
 * spelled, and what a wrong type logs. Values go in and out through StoredPreferences, while
 * PlayerPrefs and the Debug log are read directly to see what was kept or reported. Both are
 * shared by the whole process, so the fixture resets them for each test.
 */
#include "base/stored_preferences.h"

#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/storage/player_prefs.h"

namespace {

using game::BackgroundColour;
using game::StoredType;
using P = game::StoredPreferences;
using platform::Debug;
using platform::PlayerPrefs;

class StoredPreferencesTest : public ::testing::Test {
 protected:
  // Clearing the log matters as much as the new store: tests here expect no lines at all, or
  // exactly three.
  void SetUp() override {
    PlayerPrefs::UseInMemory();
    Debug::SetQuiet(true);
    Debug::Clear();
  }
  void TearDown() override { PlayerPrefs::Close(); }

  static bool LogHas(const std::string& text) {
    for (const std::string& line : Debug::Lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(StoredPreferencesTest, FreshStoreReadsTheCatalogueValues) {
  const std::vector<std::string> ints = {
      "coins",   "playCount", "wheelsCount", "bestscore",   "save_kol",    "savedCarsCount",
      "level_n", "bomb",      "pila",        "count",       "rate",        "rat",
      "tr_0",    "tr_10",     "memory3",     "level1stars", "level12stars"};
  const std::vector<std::string> floats = {"zStep", "factor"};
  const std::vector<std::string> strings = {
      "car0",       "car41",          "car_name",        "savedCars", "url",
      "background", "color_1",        "color_17",        "mission0",  "mission9",
      "tutorial",   "level_tutorial", "endless_tutorial"};
  for (const std::string& key : ints) {
    SCOPED_TRACE(key);
    EXPECT_EQ(P::CatalogueType(key), StoredType::kInt);
    EXPECT_EQ(P::GetInt(key), 0);
  }
  for (const std::string& key : floats) {
    SCOPED_TRACE(key);
    EXPECT_EQ(P::CatalogueType(key), StoredType::kFloat);
    EXPECT_EQ(P::GetFloat(key), 0.0f);
  }
  for (const std::string& key : strings) {
    SCOPED_TRACE(key);
    EXPECT_EQ(P::CatalogueType(key), StoredType::kString);
    // The caller's fallback comes back, so the catalogue puts no value of its own in its place;
    // without one the result is empty.
    EXPECT_EQ(P::GetString(key, "x"), "x");
    EXPECT_EQ(P::GetString(key), "");
  }
  EXPECT_EQ(P::CatalogueType("lev-old"), StoredType::kInt);
  // Unlike the ints above, this one reads 1 when unwritten, and the generic read must agree with
  // the named one.
  EXPECT_EQ(P::LevOld(), 1);
  EXPECT_EQ(P::GetInt("lev-old"), 1);
  EXPECT_EQ(P::CatalogueType("sliderPos"), StoredType::kFloat);
  EXPECT_EQ(P::SliderPos(), 0.5f);
  for (const char* key : {"r", "g", "b", "a"}) {
    EXPECT_EQ(P::CatalogueType(key), StoredType::kFloat);
    // The colour parts are only checked as absent here, since their fallbacks are not all zero, as
    // the background colour test shows.
    EXPECT_FALSE(P::HasKey(key));
  }
  EXPECT_EQ(P::GetBackgroundColour(), std::nullopt);
  EXPECT_TRUE(PlayerPrefs::Current()->Entries().empty());  // reading writes nothing
  EXPECT_TRUE(Debug::Lines().empty()) << Debug::Lines().front();
}

TEST_F(StoredPreferencesTest, WrittenValuesReplaceTheCatalogueFallbacks) {
  P::SetInt(P::kLevOld, 3);
  P::SetFloat(P::kSliderPos, 0.0f);
  P::SetInt(P::kCoins, 120);
  EXPECT_EQ(P::LevOld(), 3);
  // A stored zero must win over the 0.5 fallback: presence decides, not the value.
  EXPECT_EQ(P::SliderPos(), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
}

TEST_F(StoredPreferencesTest, ComposedKeysAreSpelledOneWay) {
  EXPECT_EQ(P::LevelStarsKey(12), "level12stars");
  EXPECT_EQ(P::MissionKey(9), "mission9");
  EXPECT_EQ(P::TrKey(10), "tr_10");
  EXPECT_EQ(P::MemoryKey(3), "memory3");
  EXPECT_EQ(P::ColorKey(12), "color_12");
  EXPECT_EQ(P::CarKey(0), "car0");
  EXPECT_EQ(P::LevelStarsKey(0), "level0stars");

  // Lookalikes that the game never writes are not catalogue keys.
  for (const char* key : {"level012stars", "levelstars", "level1star", "mission10", "mission01",
                          "color_0", "color_18", "color_", "car", "car-1", "car01", "tr_", "tr_1x",
                          "memory", "coins2", "Coins", "", "level_n1"}) {
    SCOPED_TRACE(key);
    // Numbered keys have bounds and one spelling: color_1 and color_17 are known but color_0 and
    // color_18 are not, and the leading zero in car01 makes it a different key.
    EXPECT_EQ(P::CatalogueType(key), std::nullopt);
  }
}

TEST_F(StoredPreferencesTest, LoweringTheSaveCountDeletesNoCars) {
  P::SetInt(P::kSaveKol, 5);
  for (int i = 0; i < 5; ++i) P::SetString(P::CarKey(i), "car number " + std::to_string(i));
  // car3 and car4 now lie beyond the count, and must still be there with their text.
  P::SetInt(P::kSaveKol, 3);
  EXPECT_EQ(P::GetInt(P::kSaveKol), 3);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(P::HasKey(P::CarKey(i)));
    EXPECT_EQ(P::GetString(P::CarKey(i)), "car number " + std::to_string(i));
  }
}

TEST_F(StoredPreferencesTest, BackgroundColourIsFourKeysKeyedOnR) {
  P::SetBackgroundColour(0.1f, 0.2f, 0.3f, 0.4f);
  std::vector<std::string> keys;
  for (const auto& e : PlayerPrefs::Current()->Entries()) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "g", "r"}));
  EXPECT_EQ(P::GetBackgroundColour(), (BackgroundColour{0.1f, 0.2f, 0.3f, 0.4f}));

  // "r" alone decides presence; the other three then read their fallbacks.
  PlayerPrefs::UseInMemory();
  P::SetFloat(P::kR, 0.5f);
  // Only r was written, so 236, 236 and 0 are the fallbacks of g, b and a.
  EXPECT_EQ(P::GetBackgroundColour(), (BackgroundColour{0.5f, 236.0f, 236.0f, 0.0f}));
  PlayerPrefs::UseInMemory();
  P::SetFloat(P::kG, 1.0f);
  P::SetFloat(P::kB, 1.0f);
  P::SetFloat(P::kA, 1.0f);
  EXPECT_EQ(P::GetBackgroundColour(), std::nullopt);
  // Reading r by itself still gives its fallback of 255, so a plain read cannot tell whether a
  // colour is stored; the empty optional can.
  EXPECT_EQ(P::GetFloat(P::kR), 255.0f);
}

TEST_F(StoredPreferencesTest, CatalogueKeyUsedWithTheWrongTypeIsLogged) {
#ifdef NDEBUG
  GTEST_SKIP() << "the type check is in debug builds only";
#endif
  P::SetString(P::kCoins, "lots");
  EXPECT_TRUE(LogHas("stored key coins is an int, written as a string"));
  // car7 was never written: the type check goes by the key, not by what the store holds.
  EXPECT_EQ(P::GetFloat(P::CarKey(7)), 0.0f);
  EXPECT_TRUE(LogHas("stored key car7 is a string, read as a float"));
  P::SetInt(P::kSliderPos, 1);
  EXPECT_TRUE(LogHas("stored key sliderPos is a float, written as an int"));
  ASSERT_EQ(Debug::Lines().size(), 3u);

  // Right types, and keys outside the catalogue, pass quietly.
  P::SetInt(P::kCoins, 1);
  P::GetString(P::MissionKey(3));
  P::SetFloat("someone_elses_key", 1.0f);
  P::GetString("someone_elses_key");
  EXPECT_EQ(Debug::Lines().size(), 3u);
}

}  // namespace
