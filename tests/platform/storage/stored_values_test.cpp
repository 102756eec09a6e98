// What the game reads back from a store file that another hand has been at:
// rows of another type, numbers out of range, garbage. Each stored number
// reads within its range, is said in the log once and is stored repaired.
// The rows are written with SQL, past the store's own typed writes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <filesystem>
#include <ostream>
#include <string>
#include <variant>

#include "base/stored_preferences.h"
#include "platform/core/debug.h"
#include "platform/storage/player_prefs.h"

namespace {

namespace fs = std::filesystem;
using P = game::StoredPreferences;
using platform::Debug;
using platform::PlayerPrefs;

using Read = std::variant<int, float, std::string>;

// The type held by reads does two jobs: it picks the getter that is called, and it says what that
// getter must return. The row's own type mark may differ, as for a balance marked 'string' that
// has to read as an int.
struct StoredCase {
  const char* what;
  const char* key;
  const char* type;   // the row's type mark
  const char* value;  // an SQL literal
  Read reads;
  bool logged;
};

// GoogleTest finds this by its name and prints a case by its description instead of its raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << c.what;
}

class StoredValuesTest : public ::testing::TestWithParam<StoredCase> {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    dir = fs::temp_directory_path() /
          ("kraylo-stored-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Debug::SetQuiet(true);
    Debug::Clear();
  }
  void TearDown() override {
    // The preferences are shared by the whole process, so the file is closed before its folder
    // goes and the next test starts without it.
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // A store file holding one row, as written by something else.
  void StoreWithRow(const StoredCase& c) {
    const fs::path file = dir / "prefs.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The value column has no declared type, so SQLite keeps each literal as it is written: '77'
    // stays text even in a row marked int, and NULL and x'00ff' go in as they are. The type mark
    // must still be one of the three that the CHECK allows.
    const std::string sql =
        "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type IN "
        "('int', 'float', 'string')), value); INSERT INTO entries VALUES ('" +
        std::string(c.key) + "', '" + c.type + "', " + c.value + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << c.what;
    // This connection closes before the preferences open the file, so the two do not hold it at
    // the same time.
    sqlite3_close(db);
    PlayerPrefs::Open(file);
  }

  static Read ReadAs(const Read& like, const char* key) {
    if (std::holds_alternative<int>(like)) return P::GetInt(key);
    if (std::holds_alternative<float>(like)) return P::GetFloat(key);
    return P::GetString(key);
  }

  fs::path dir;
};

// The type's name is part of the text, so int 0 and float 0 do not pass as equal. Floats are
// compared to the six decimals that to_string gives.
std::string Shown(const Read& r) {
  if (const int* i = std::get_if<int>(&r)) return "int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&r)) return "float " + std::to_string(*f);
  return "string \"" + std::get<std::string>(r) + "\"";
}

TEST_P(StoredValuesTest, ReadsWithinItsRangeLogsAndIsStoredRepaired) {
  const StoredCase& c = GetParam();
  StoreWithRow(c);
  // Opening the store may log lines of its own, and only those from the read are to be judged.
  Debug::Clear();
  EXPECT_EQ(Shown(ReadAs(c.reads, c.key)), Shown(c.reads)) << c.what;
  bool logged = false;
  for (const std::string& line : Debug::Lines())
    logged = logged || line.find("stored \"" + std::string(c.key) + "\" held") != std::string::npos;
  EXPECT_EQ(logged, c.logged) << c.what;

  // Repaired in the file: a second read gives the same and says nothing.
  Debug::Clear();
  // If the repair had been returned but not stored, this second read would meet the bad value
  // again and log it again.
  EXPECT_EQ(Shown(ReadAs(c.reads, c.key)), Shown(c.reads)) << c.what;
  EXPECT_TRUE(Debug::Lines().empty()) << c.what << ": " << Debug::Lines().front();
  // The raw row is looked at because the type mark must be repaired along with the value: '500'
  // kept as a string under "coins" has to end as a row of the catalogue's type for that key.
  const auto raw = PlayerPrefs::Current()->ReadRaw(c.key);
  ASSERT_TRUE(raw) << c.what;
  EXPECT_EQ(raw->type, std::string(P::TypeName(*P::CatalogueType(c.key)))) << c.what;
}

// Numbers are held at the nearest end of their range and not wrapped. 4294967297 is 2^32 + 1 and
// would turn into 1 if cut to 32 bits, yet it must read INT_MAX. A real is rounded, so 12.6 reads
// 13. Text counts only if all of it is a number: ' +500 ' reads 500, while '500coins' reads 0.
// Where false stands last, the value was in order and nothing may be logged.
const StoredCase kCases[] = {
    {"a sound balance", "coins", "int", "120", 120, false},
    {"the largest balance", "coins", "int", "2147483647", INT_MAX, false},
    {"a balance below 0", "coins", "int", "-1", 0, true},
    {"a balance past 32 bits holds the most a balance can", "coins", "int", "5000000000", INT_MAX,
     true},
    {"a balance far below", "coins", "int", "-9000000000000", 0, true},
    {"a balance kept as text", "coins", "string", "'500'", 500, true},
    {"text with spaces and a sign", "coins", "string", "' +500 '", 500, true},
    {"an int row holding text", "coins", "int", "'77'", 77, true},
    {"a balance kept as a real", "coins", "float", "12.6", 13, true},
    {"a real past any int", "coins", "float", "1e300", INT_MAX, true},
    {"garbage text", "coins", "string", "'lots'", 0, true},
    {"empty text", "coins", "string", "''", 0, true},
    {"a number with more after it", "coins", "string", "'500coins'", 0, true},
    {"no value at all", "coins", "int", "NULL", 0, true},
    {"bytes", "coins", "string", "x'00ff'", 0, true},
    {"a negative play count", "playCount", "int", "-5", 0, true},
    {"a wheel count past 32 bits", "wheelsCount", "int", "4294967297", INT_MAX, true},
    {"best score as text", "bestscore", "string", "'42'", 42, true},
    {"map 0 is map 1", "lev-old", "int", "0", 1, true},
    {"four stars are three", "level3stars", "int", "7", 3, true},
    {"no level count below 0 for the manager to judge", "level_n", "int", "-4", -4, false},
    {"a depth step that is no number", "zStep", "float", "NULL", 0.0f, true},
    {"a depth step kept as text", "zStep", "string", "'0.25'", 0.25f, true},
    {"a depth step out of the world", "zStep", "float", "1e30", 10000.0f, true},
    {"a slider past its end", "sliderPos", "float", "3.0", 1.0f, true},
    {"a slider kept as an int", "sliderPos", "int", "0", 0.0f, true},
    {"a sound slider", "sliderPos", "float", "0.25", 0.25f, false},
    {"a name kept as a number", "car_name", "int", "5", std::string("5"), true},
    {"a name kept as a real", "url", "float", "1.5", std::string("1.5"), true},
    {"a sound garage list", "savedCars", "string", "'1_a|'", std::string("1_a|"), false},
};

INSTANTIATE_TEST_SUITE_P(Rows, StoredValuesTest, ::testing::ValuesIn(kCases));

// Fallbacks are not always 0: the slider gives 0.5 and the old level 1. Reading one must not store
// it, so the store is still empty afterwards.
TEST(StoredValues, AnAbsentKeyStillReadsItsFallbackAndWritesNothing) {
  PlayerPrefs::UseInMemory();
  Debug::Clear();
  EXPECT_EQ(P::GetInt(P::kCoins), 0);
  EXPECT_EQ(P::SliderPos(), 0.5f);
  EXPECT_EQ(P::LevOld(), 1);
  EXPECT_TRUE(PlayerPrefs::Current()->Entries().empty());
  EXPECT_TRUE(Debug::Lines().empty());
}

}  // namespace
