#pragma once
// Every key the game keeps in the player's store: its name, its type and what
// a read gives while it is absent. All reads and writes of the game's saved
// values go through here, so a key is spelled in one place only.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace game {

enum class StoredType { kInt, kFloat, kString };

struct BackgroundColour {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
  bool operator==(const BackgroundColour&) const = default;
};

class StoredPreferences {
 public:
  using WhenAbsent = std::variant<int, float, std::string_view>;
  // The values a number key may hold, both ends included.
  struct Range {
    double lo;
    double hi;
  };
  struct KeyInfo {
    StoredType type;
    WhenAbsent whenAbsent;
    Range range;
  };

  // Plain int keys.
  static constexpr std::string_view kCoins = "coins";
  static constexpr std::string_view kPlayCount = "playCount";
  static constexpr std::string_view kWheelsCount = "wheelsCount";
  static constexpr std::string_view kBestScore = "bestscore";
  static constexpr std::string_view kSaveKol = "save_kol";
  static constexpr std::string_view kSavedCarsCount = "savedCarsCount";
  static constexpr std::string_view kLevelN = "level_n";
  static constexpr std::string_view kBomb = "bomb";
  static constexpr std::string_view kPila = "pila";
  static constexpr std::string_view kCount = "count";
  static constexpr std::string_view kRate = "rate";
  static constexpr std::string_view kRat = "rat";
  static constexpr std::string_view kLevOld = "lev-old";
  // 1 while the designed levels' ghost is hidden.
  static constexpr std::string_view kGhostHidden = "ghost_hidden";

  // Plain float keys. The four colour keys are written together, "r" first,
  // and "r" alone tells whether a colour was ever saved.
  static constexpr std::string_view kZStep = "zStep";
  static constexpr std::string_view kFactor = "factor";
  static constexpr std::string_view kSliderPos = "sliderPos";
  static constexpr std::string_view kR = "r";
  static constexpr std::string_view kG = "g";
  static constexpr std::string_view kB = "b";
  static constexpr std::string_view kA = "a";

  // Plain string keys; the tutorial keys are flags set to kFlagTrue.
  static constexpr std::string_view kCarName = "car_name";
  static constexpr std::string_view kSavedCars = "savedCars";
  static constexpr std::string_view kUrl = "url";
  static constexpr std::string_view kBackground = "background";
  static constexpr std::string_view kTutorial = "tutorial";
  static constexpr std::string_view kLevelTutorial = "level_tutorial";
  static constexpr std::string_view kEndlessTutorial = "endless_tutorial";
  // The list of keys has been seen and put away.
  static constexpr std::string_view kKeysHint = "keys_hint";

  static constexpr std::string_view kFlagTrue = "true";
  static constexpr std::string_view kMissionPassed = "passed";
  static constexpr int kMissionCount = 10;   // mission0 .. mission9
  static constexpr int kColorKeyCount = 17;  // color_1 .. color_17
  static constexpr int kLevOldWhenAbsent = 1;
  static constexpr float kSliderPosWhenAbsent = 0.5f;
  // Kept exactly as they are, odd as they look next to 0..1 colours: this is
  // what the colour keys have always read as when absent.
  static constexpr BackgroundColour kColourWhenAbsent{255.0f, 236.0f, 236.0f, 0.0f};

  // Composed keys: prefix, decimal number without leading zeros, suffix.
  static std::string LevelStarsKey(int n);  // "level12stars", int
  static std::string MissionKey(int n);     // "mission9", string flag
  static std::string TrKey(int n);          // "tr_10", int flag
  static std::string MemoryKey(int n);      // "memory3", int flag
  static std::string ColorKey(int k);       // "color_12", string
  static std::string CarKey(int i);         // "car0", string
  // The day's map's best score, by the date's number: "daily20270103best", int.
  static std::string DailyBestKey(int yyyymmdd);

  // The entry for any catalogue key, composed ones included.
  static std::optional<KeyInfo> Lookup(std::string_view key);
  static std::optional<StoredType> CatalogueType(std::string_view key);
  static std::string_view TypeName(StoredType type);

  // Typed reads that apply the catalogue.
  static int LevOld();
  static float SliderPos();
  static std::optional<BackgroundColour> GetBackgroundColour();  // absent until "r" exists
  static void SetBackgroundColour(float r, float g, float b, float a);

  // Pass-throughs to the player's store. The one-argument reads give the
  // catalogue's value for an absent key (the type's zero for other keys).
  // Debug builds log a catalogue key used with the wrong type.
  // A catalogue key reads back as its type and within its range whatever
  // the file holds: a value out of range is clamped, a number kept as text
  // or as the other kind of number is taken for the number it spells, and
  // one that spells no number reads as the fallback; each is logged and
  // stored repaired, so it is said once.
  static int GetInt(std::string_view key);
  static int GetInt(std::string_view key, int fallback);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key);
  static float GetFloat(std::string_view key, float fallback);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
};

}  // namespace game
