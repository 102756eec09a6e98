/*
 * Maps stored keys to a type and an absent value, and routes typed reads and writes to
 * PlayerPrefs. Lookup() is the centre: CatalogueType() and AbsentAs() call it, and CheckType()
 * reaches it through CatalogueType(). A one-argument read takes its fallback from AbsentAs() and
 * hands on to the two-argument read, which checks the type and then asks the store. A type
 * mismatch is at most logged; the call still goes through.
 */
#include "base/stored_preferences.h"

#include <array>
#include <charconv>
#include <climits>
#include <type_traits>

#include "platform/core/debug.h"
#include "platform/storage/player_prefs.h"

namespace game {
namespace {

using P = StoredPreferences;
using platform::PlayerPrefs;

struct PlainKey {
  std::string_view key;
  P::WhenAbsent whenAbsent;
};

// The literal in each row also fixes the key's type: 0 makes it an int, 0.0f a float and an empty
// string_view a string. Writing 0 in a float row would turn the key into an int for Lookup() and
// CheckType().
constexpr std::array kPlainKeys = {
    PlainKey{P::kCoins, 0},
    PlainKey{P::kPlayCount, 0},
    PlainKey{P::kWheelsCount, 0},
    PlainKey{P::kBestScore, 0},
    PlainKey{P::kSaveKol, 0},
    PlainKey{P::kSavedCarsCount, 0},
    PlainKey{P::kLevelN, 0},
    PlainKey{P::kBomb, 0},
    PlainKey{P::kPila, 0},
    PlainKey{P::kCount, 0},
    PlainKey{P::kRate, 0},
    PlainKey{P::kRat, 0},
    PlainKey{P::kLevOld, P::kLevOldWhenAbsent},
    PlainKey{P::kZStep, 0.0f},
    PlainKey{P::kFactor, 0.0f},
    PlainKey{P::kSliderPos, P::kSliderPosWhenAbsent},
    PlainKey{P::kR, P::kColourWhenAbsent.r},
    PlainKey{P::kG, P::kColourWhenAbsent.g},
    PlainKey{P::kB, P::kColourWhenAbsent.b},
    PlainKey{P::kA, P::kColourWhenAbsent.a},
    PlainKey{P::kCarName, std::string_view()},
    PlainKey{P::kSavedCars, std::string_view()},
    PlainKey{P::kUrl, std::string_view()},
    PlainKey{P::kBackground, std::string_view()},
    PlainKey{P::kTutorial, std::string_view()},
    PlainKey{P::kLevelTutorial, std::string_view()},
    PlainKey{P::kEndlessTutorial, std::string_view()},
};

// Describes keys made of a prefix, a number and a suffix. Both first and last are allowed numbers,
// so a family of ten that starts at 0 ends at 9.
struct KeyFamily {
  std::string_view prefix;
  std::string_view suffix;
  int first;
  int last;
  P::WhenAbsent whenAbsent;
};

constexpr std::array kFamilies = {
    KeyFamily{"level", "stars", 0, INT_MAX, 0},
    KeyFamily{"tr_", "", 0, INT_MAX, 0},
    KeyFamily{"memory", "", 0, INT_MAX, 0},
    KeyFamily{"mission", "", 0, P::kMissionCount - 1, std::string_view()},
    KeyFamily{"color_", "", 1, P::kColorKeyCount, std::string_view()},
    KeyFamily{"car", "", 0, INT_MAX, std::string_view()},
};

// The alternatives of WhenAbsent are in StoredType's order.
static_assert(std::is_same_v<std::variant_alternative_t<0, P::WhenAbsent>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<1, P::WhenAbsent>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<2, P::WhenAbsent>, std::string_view>);
// The cast works only while the enum and the variant list their types in the same order: 0.5f sits
// at index 1, which is kFloat. Reordering either one means reordering the other.
StoredType TypeOf(const P::WhenAbsent& v) {
  return static_cast<StoredType>(v.index());
}

std::string Composed(std::string_view prefix, int n, std::string_view suffix = "") {
  std::string key(prefix);
  key += std::to_string(n);
  key += suffix;
  return key;
}

// The number in a composed key, spelled the one way Composed() spells it.
std::optional<int> NumberIn(std::string_view digits) {
  // A lone "0" passes but "07" does not, so "level07stars" is not taken for the key that
  // LevelStarsKey(7) builds.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // from_chars stops at the first character it can't use, so "12x" parses as 12 and only the end
  // test turns it away. A number too large for an int comes back as an error in ec.
  if (ec != std::errc() || end != digits.data() + digits.size() || n < 0) return std::nullopt;
  return n;
}

[[maybe_unused]] std::string_view WithArticle(StoredType type) {
  switch (type) {
    case StoredType::kInt:
      return "an int";
    case StoredType::kFloat:
      return "a float";
    case StoredType::kString:
      return "a string";
  }
  return "a value";
}

#ifdef NDEBUG
constexpr bool kCheckTypes = false;
#else
constexpr bool kCheckTypes = true;
#endif

// A catalogue key read or written with the wrong type silently reads as its
// fallback; debug builds say so instead.
void CheckType(std::string_view key, StoredType used, bool write) {
  if constexpr (!kCheckTypes) return;
  const std::optional<StoredType> type = P::CatalogueType(key);
  // A key outside the catalogue has no type to compare with, so it passes without a warning.
  if (!type || *type == used) return;
  platform::Debug::LogWarning(
      "stored key " + std::string(key) + " is " + std::string(WithArticle(*type)) + ", " +
      (write ? "written" : "read") + " as " + std::string(WithArticle(used)));
}

// Gives the catalogue's absent value only if it is held as exactly T; get_if does not convert.
// AbsentAs<int> gives 1 for "lev-old", but 0 for "sliderPos", whose 0.5 is held as a float.
template <typename T>
T AbsentAs(std::string_view key) {
  if (const std::optional<P::KeyInfo> info = P::Lookup(key))
    if (const T* v = std::get_if<T>(&info->whenAbsent)) return *v;
  return T{};
}

}  // namespace

std::string StoredPreferences::LevelStarsKey(int n) {
  return Composed("level", n, "stars");
}
std::string StoredPreferences::MissionKey(int n) {
  return Composed("mission", n);
}
std::string StoredPreferences::TrKey(int n) {
  return Composed("tr_", n);
}
std::string StoredPreferences::MemoryKey(int n) {
  return Composed("memory", n);
}
std::string StoredPreferences::ColorKey(int k) {
  return Composed("color_", k);
}
std::string StoredPreferences::CarKey(int i) {
  return Composed("car", i);
}

// Plain keys are compared whole and come first; then each family tries to read a number between
// its prefix and suffix. A key that matches neither way gives nullopt, which callers treat as
// having no known type.
std::optional<StoredPreferences::KeyInfo> StoredPreferences::Lookup(std::string_view key) {
  for (const PlainKey& k : kPlainKeys)
    if (k.key == key) return KeyInfo{TypeOf(k.whenAbsent), k.whenAbsent};
  for (const KeyFamily& f : kFamilies) {
    // The size must exceed prefix plus suffix, which leaves at least one character for the number
    // and keeps the subtraction below from wrapping around. "level12stars" has 12 characters, and
    // 12 - 5 - 5 leaves the two of "12".
    if (key.size() <= f.prefix.size() + f.suffix.size() || !key.starts_with(f.prefix) ||
        !key.ends_with(f.suffix))
      continue;
    const std::string_view digits =
        key.substr(f.prefix.size(), key.size() - f.prefix.size() - f.suffix.size());
    const std::optional<int> n = NumberIn(digits);
    // The range is tested after parsing: "mission10" yields 10, above the last number 9, so the
    // search goes on and ends with nullopt.
    if (n && *n >= f.first && *n <= f.last) return KeyInfo{TypeOf(f.whenAbsent), f.whenAbsent};
  }
  return std::nullopt;
}

std::optional<StoredType> StoredPreferences::CatalogueType(std::string_view key) {
  const std::optional<KeyInfo> info = Lookup(key);
  if (!info) return std::nullopt;
  return info->type;
}

std::string_view StoredPreferences::TypeName(StoredType type) {
  switch (type) {
    case StoredType::kInt:
      return "int";
    case StoredType::kFloat:
      return "float";
    case StoredType::kString:
      return "string";
  }
  return "unknown";
}

int StoredPreferences::LevOld() {
  return GetInt(kLevOld);
}
float StoredPreferences::SliderPos() {
  return GetFloat(kSliderPos);
}

// Only "r" is tested. If one of the other three is absent, its GetFloat() falls back to the
// matching part of kColourWhenAbsent.
std::optional<BackgroundColour> StoredPreferences::GetBackgroundColour() {
  if (!HasKey(kR)) return std::nullopt;
  return BackgroundColour{GetFloat(kR), GetFloat(kG), GetFloat(kB), GetFloat(kA)};
}

void StoredPreferences::SetBackgroundColour(float r, float g, float b, float a) {
  SetFloat(kR, r);
  SetFloat(kG, g);
  SetFloat(kB, b);
  SetFloat(kA, a);
}

// The type check is left to the two-argument read, so a mismatch is reported once per call and not
// twice.
int StoredPreferences::GetInt(std::string_view key) {
  return GetInt(key, AbsentAs<int>(key));
}
int StoredPreferences::GetInt(std::string_view key, int fallback) {
  CheckType(key, StoredType::kInt, false);
  return PlayerPrefs::GetInt(key, fallback);
}
void StoredPreferences::SetInt(std::string_view key, int value) {
  CheckType(key, StoredType::kInt, true);
  PlayerPrefs::SetInt(key, value);
}

float StoredPreferences::GetFloat(std::string_view key) {
  return GetFloat(key, AbsentAs<float>(key));
}
float StoredPreferences::GetFloat(std::string_view key, float fallback) {
  CheckType(key, StoredType::kFloat, false);
  return PlayerPrefs::GetFloat(key, fallback);
}
void StoredPreferences::SetFloat(std::string_view key, float value) {
  CheckType(key, StoredType::kFloat, true);
  PlayerPrefs::SetFloat(key, value);
}

std::string StoredPreferences::GetString(std::string_view key) {
  return GetString(key, AbsentAs<std::string_view>(key));
}
std::string StoredPreferences::GetString(std::string_view key, std::string_view fallback) {
  CheckType(key, StoredType::kString, false);
  return PlayerPrefs::GetString(key, fallback);
}
void StoredPreferences::SetString(std::string_view key, std::string_view value) {
  CheckType(key, StoredType::kString, true);
  PlayerPrefs::SetString(key, value);
}

// Asks the store alone: a catalogue default does not count as a stored key, which is what
// GetBackgroundColour() relies on.
bool StoredPreferences::HasKey(std::string_view key) {
  return PlayerPrefs::HasKey(key);
}
void StoredPreferences::DeleteKey(std::string_view key) {
  PlayerPrefs::DeleteKey(key);
}

}  // namespace game
