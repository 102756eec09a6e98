/*
 * Reads and writes saved values through a catalogue that gives known keys a type, a fallback and a
 * range. Two constant tables hold it, one for fixed names and one for numbered families, and
 * Lookup searches both. A typed read whose type matches the catalogue takes the raw stored value,
 * corrects it if needed and writes the correction back, so a read can change the store. Other
 * reads go straight to PlayerPrefs, and so do the writes, which are neither clamped nor refused.
 */
#include "base/stored_preferences.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <type_traits>

#include "base/bounds.h"
#include "platform/core/debug.h"
#include "platform/storage/player_prefs.h"

namespace game {
namespace {

using P = StoredPreferences;
using platform::PlayerPrefs;

using Range = P::Range;

// Counts, balances and indices never go below 0; numbers in the world stay
// in it; fractions and colour channels are 0..1.
constexpr Range kCountRange{0.0, INT_MAX};
// Even this widest range does work: clamping to it keeps the cast to int in ReadNumber from
// overflowing, so a stored 3000000000 reads as 2147483647.
constexpr Range kAnyInt{INT_MIN, INT_MAX};
constexpr Range kInWorld{-kMaxWorldCoordinate, kMaxWorldCoordinate};
constexpr Range kFraction{0.0, 1.0};

// The key's type is not spelled out: it is whichever alternative `whenAbsent` holds. A literal 0
// makes an int key and 0.0f a float key, so changing the literal changes the type. The range has
// no effect on text keys.
struct PlainKey {
  std::string_view key;
  P::WhenAbsent whenAbsent;
  Range range = kAnyInt;
};

constexpr std::array kPlainKeys = {
    PlainKey{P::kCoins, 0, kCountRange},
    PlainKey{P::kPlayCount, 0, kCountRange},
    PlainKey{P::kWheelsCount, 0, kCountRange},
    PlainKey{P::kBestScore, 0, kCountRange},
    PlainKey{P::kSaveKol, 0, kCountRange},
    PlainKey{P::kSavedCarsCount, 0, kCountRange},
    // The level manager holds it to the levels there are, and says so.
    PlainKey{P::kLevelN, 0, kAnyInt},
    PlainKey{P::kBomb, 0, kCountRange},
    PlainKey{P::kPila, 0, kCountRange},
    PlainKey{P::kCount, 0, kCountRange},
    PlainKey{P::kRate, 0, kCountRange},
    PlainKey{P::kRat, 0, kCountRange},
    PlainKey{P::kLevOld, P::kLevOldWhenAbsent, Range{1.0, INT_MAX}},
    PlainKey{P::kGhostHidden, 0, Range{0.0, 1.0}},
    PlainKey{P::kZStep, 0.0f, kInWorld},
    PlainKey{P::kFactor, 0.0f, kInWorld},
    PlainKey{P::kSliderPos, P::kSliderPosWhenAbsent, kFraction},
    PlainKey{P::kR, P::kColourWhenAbsent.r, kFraction},
    PlainKey{P::kG, P::kColourWhenAbsent.g, kFraction},
    PlainKey{P::kB, P::kColourWhenAbsent.b, kFraction},
    PlainKey{P::kA, P::kColourWhenAbsent.a, kFraction},
    PlainKey{P::kCarName, std::string_view()},
    PlainKey{P::kSavedCars, std::string_view()},
    PlainKey{P::kUrl, std::string_view()},
    PlainKey{P::kBackground, std::string_view()},
    PlainKey{P::kTutorial, std::string_view()},
    PlainKey{P::kLevelTutorial, std::string_view()},
    PlainKey{P::kEndlessTutorial, std::string_view()},
};

// One entry covers every key made of the prefix, a number from `first` to `last` (both included)
// and the suffix. With kMissionCount at 10, "mission9" belongs to the catalogue and "mission10"
// does not.
struct KeyFamily {
  std::string_view prefix;
  std::string_view suffix;
  int first;
  int last;
  P::WhenAbsent whenAbsent;
  Range range = kAnyInt;
};

constexpr std::array kFamilies = {
    KeyFamily{"level", "stars", 0, INT_MAX, 0, Range{0.0, 3.0}},
    KeyFamily{"tr_", "", 0, INT_MAX, 0},
    KeyFamily{"memory", "", 0, INT_MAX, 0},
    KeyFamily{"mission", "", 0, P::kMissionCount - 1, std::string_view()},
    KeyFamily{"color_", "", 1, P::kColorKeyCount, std::string_view()},
    KeyFamily{"car", "", 0, INT_MAX, std::string_view()},
    KeyFamily{"daily", "best", 0, INT_MAX, 0, kCountRange},
};

// The alternatives of WhenAbsent are in StoredType's order.
static_assert(std::is_same_v<std::variant_alternative_t<0, P::WhenAbsent>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<1, P::WhenAbsent>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<2, P::WhenAbsent>, std::string_view>);
// The variant's index is cast directly to the enum. The assertions above pin the variant's order
// only, so the order of StoredType has to be kept by hand.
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
  // Composed() never writes a leading zero, so "car007" is refused while "car0" passes; otherwise
  // several spellings would match one entry.
  if (digits.empty() || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  int n = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The digits must be used up to the last character, which refuses "12x"; a number too large for
  // int is refused through `ec`.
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
  // Builds with NDEBUG stop here. In the others a mismatch is only logged, and the caller carries
  // on with its access; a key outside the catalogue has no type to compare with and passes
  // silently.
  if constexpr (!kCheckTypes) return;
  const std::optional<StoredType> type = P::CatalogueType(key);
  if (!type || *type == used) return;
  platform::Debug::LogWarning(
      "stored key " + std::string(key) + " is " + std::string(WithArticle(*type)) + ", " +
      (write ? "written" : "read") + " as " + std::string(WithArticle(used)));
}

// ---- reading back what another hand may have written ----

using Raw = platform::KeyValueStore::Raw;

std::string Quoted(std::string_view text) {
  // A log line quotes at most this much of a value it refuses.
  constexpr std::size_t kMaxQuoted = 200;
  std::string out = "\"";
  for (const char c : text.substr(0, kMaxQuoted)) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters become '?', so a line break inside a stored value cannot split the log
    // line.
    out += u < 0x20 || u == 0x7f ? '?' : c;
  }
  return out + (text.size() > kMaxQuoted ? "\"..." : "\"");
}

std::string Described(const Raw& raw) {
  std::string what;
  if (const long long* i = std::get_if<long long>(&raw.value))
    what = "the integer " + std::to_string(*i);
  else if (const double* d = std::get_if<double>(&raw.value))
    what = "the number " + std::to_string(*d);
  else if (const std::string* t = std::get_if<std::string>(&raw.value))
    what = "the text " + Quoted(*t);
  else
    what = "no value";
  // The mark is logged beside the value because the two can disagree, and that alone is enough to
  // cause a repair.
  return what + " (marked " + Quoted(raw.type) + ")";
}

// The number a stored value spells, whatever its type: an integer, a real,
// or text holding one number and nothing else (spaces around it forgiven).
std::optional<double> SpelledNumber(const Raw& raw) {
  if (const long long* i = std::get_if<long long>(&raw.value)) return static_cast<double>(*i);
  // A NaN would pass through std::clamp unchanged and has no meaningful rounding to int, so
  // numbers that are not finite count as unreadable.
  if (const double* d = std::get_if<double>(&raw.value))
    return std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
  const std::string* t = std::get_if<std::string>(&raw.value);
  if (!t) return std::nullopt;
  std::string_view text(*t);
  // The cast matters: std::isspace is undefined for a negative char, which bytes above 127 can be.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus sign, so a leading '+' is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double d = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
  // Text with anything left over, such as "12 coins", is refused. The finite test is still needed,
  // since from_chars parses "inf" and "nan" without an error.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d))
    return std::nullopt;
  return d;
}

void Repaired(std::string_view key, const Raw& raw, const std::string& readAs) {
  platform::Debug::LogWarning("stored \"" + std::string(key) + "\" held " + Described(raw) +
                              "; read as " + readAs + " and stored so");
}

// A catalogue number as it must read: of its type and in its range. A
// stray value is clamped, a number kept as text or as the other kind of
// number is taken for what it says, and what says no number at all reads
// as the fallback; each of them is logged once and stored repaired.
template <typename T>
T ReadNumber(std::string_view key, const P::KeyInfo& info, T fallback) {
  const std::optional<Raw> raw = PlayerPrefs::Current()->ReadRaw(key);
  // For an absent key the fallback is returned as given, neither clamped nor stored: "r" reads as
  // 255 this way although its range ends at 1.
  if (!raw) return fallback;
  constexpr std::string_view kMark = std::is_same_v<T, int> ? "int" : "float";
  const std::optional<double> number = SpelledNumber(*raw);
  // The 0.0 is only a filler for text that spells no number; `value` then keeps the fallback.
  const double clamped = number ? std::clamp(*number, info.range.lo, info.range.hi) : 0.0;
  // Nothing needs correcting when mark, range and kind of value all agree. A float key may hold an
  // integer value, but an int key may not hold a real one: 5.0 there is rewritten as 5.
  const bool sound = raw->type == kMark && number && clamped == *number &&
                     (std::is_same_v<T, int> ? std::holds_alternative<long long>(raw->value)
                                             : !std::holds_alternative<std::string>(raw->value));
  T value = fallback;
  if (number) {
    // The clamp comes before the rounding, which goes to the nearest integer. Under "coins", the
    // text "12.6" becomes 13 and -5 becomes 0.
    if constexpr (std::is_same_v<T, int>)
      value = static_cast<int>(std::llround(clamped));
    else
      value = static_cast<float>(clamped);
  }
  if (sound) return value;
  if constexpr (std::is_same_v<T, int>) {
    // Goes directly to PlayerPrefs, since the caller has already matched the key's type and
    // CheckType would have nothing to add.
    PlayerPrefs::SetInt(key, value);
    Repaired(key, *raw, std::to_string(value));
  } else {
    PlayerPrefs::SetFloat(key, value);
    Repaired(key, *raw, std::to_string(value));
  }
  return value;
}

std::string ReadText(std::string_view key, std::string_view fallback) {
  const std::optional<Raw> raw = PlayerPrefs::Current()->ReadRaw(key);
  if (!raw) return std::string(fallback);
  const std::string* text = std::get_if<std::string>(&raw->value);
  // Both the mark and the held value must say text; otherwise the value is converted and stored
  // again below.
  if (raw->type == "string" && text) return *text;
  std::string value(fallback);
  if (text) {
    // The text itself is kept here; only its mark was wrong.
    value = *text;
  } else if (const long long* i = std::get_if<long long>(&raw->value)) {
    value = std::to_string(*i);
  } else if (const double* d = std::get_if<double>(&raw->value)) {
    char buf[32];
    // Gives the shortest spelling that reads back as the same number: 2.5 becomes "2.5", where
    // std::to_string would give "2.500000".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
    if (ec == std::errc()) value.assign(buf, end);
  }
  PlayerPrefs::SetString(key, value);
  Repaired(key, *raw, Quoted(value));
  return value;
}

// When the catalogue's type is not T, get_if gives null and the result is T's zero value, as for
// an unknown key: GetInt("sliderPos") falls back to 0, not 0.5.
template <typename T>
T AbsentAs(std::string_view key) {
  if (const std::optional<P::KeyInfo> info = P::Lookup(key))
    if (const T* v = std::get_if<T>(&info->whenAbsent)) return *v;
  return T{};
}

}  // namespace

// The prefixes and suffixes in these builders are repeated in kFamilies. Changing one side alone
// would drop the key from the catalogue, and its reads would lose their range and repair.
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

std::string StoredPreferences::DailyBestKey(int yyyymmdd) {
  return Composed("daily", yyyymmdd, "best");
}

std::optional<StoredPreferences::KeyInfo> StoredPreferences::Lookup(std::string_view key) {
  for (const PlainKey& k : kPlainKeys)
    if (k.key == key) return KeyInfo{TypeOf(k.whenAbsent), k.whenAbsent, k.range};
  for (const KeyFamily& f : kFamilies) {
    // The key must be strictly longer than prefix and suffix together. That leaves at least one
    // character for the number and keeps the subtraction below from wrapping around.
    if (key.size() <= f.prefix.size() + f.suffix.size() || !key.starts_with(f.prefix) ||
        !key.ends_with(f.suffix))
      continue;
    // "level12stars" has 12 characters; taking off 5 for "level" and 5 for "stars" leaves "12".
    const std::string_view digits =
        key.substr(f.prefix.size(), key.size() - f.prefix.size() - f.suffix.size());
    const std::optional<int> n = NumberIn(digits);
    if (n && *n >= f.first && *n <= f.last)
      return KeyInfo{TypeOf(f.whenAbsent), f.whenAbsent, f.range};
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

std::optional<BackgroundColour> StoredPreferences::GetBackgroundColour() {
  // Once "r" exists, another channel that is missing reads as its own catalogue value, for example
  // 236 for "g".
  if (!HasKey(kR)) return std::nullopt;
  return BackgroundColour{GetFloat(kR), GetFloat(kG), GetFloat(kB), GetFloat(kA)};
}

void StoredPreferences::SetBackgroundColour(float r, float g, float b, float a) {
  SetFloat(kR, r);
  SetFloat(kG, g);
  SetFloat(kB, b);
  SetFloat(kA, a);
}

int StoredPreferences::GetInt(std::string_view key) {
  return GetInt(key, AbsentAs<int>(key));
}
int StoredPreferences::GetInt(std::string_view key, int fallback) {
  CheckType(key, StoredType::kInt, false);
  const std::optional<KeyInfo> info = Lookup(key);
  // A catalogue key of another type must not reach ReadNumber, which would overwrite the stored
  // value with an int.
  if (!info || info->type != StoredType::kInt) return PlayerPrefs::GetInt(key, fallback);
  return ReadNumber(key, *info, fallback);
}
// The value is stored unclamped. Setting "coins" to -5 succeeds, and the next GetInt turns it into
// 0, with a log line.
void StoredPreferences::SetInt(std::string_view key, int value) {
  CheckType(key, StoredType::kInt, true);
  PlayerPrefs::SetInt(key, value);
}

float StoredPreferences::GetFloat(std::string_view key) {
  return GetFloat(key, AbsentAs<float>(key));
}
float StoredPreferences::GetFloat(std::string_view key, float fallback) {
  CheckType(key, StoredType::kFloat, false);
  const std::optional<KeyInfo> info = Lookup(key);
  if (!info || info->type != StoredType::kFloat) return PlayerPrefs::GetFloat(key, fallback);
  return ReadNumber(key, *info, fallback);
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
  const std::optional<StoredType> type = CatalogueType(key);
  // An empty optional compares unequal to kString, so keys outside the catalogue take this path
  // too.
  if (type != StoredType::kString) return PlayerPrefs::GetString(key, fallback);
  return ReadText(key, fallback);
}
void StoredPreferences::SetString(std::string_view key, std::string_view value) {
  CheckType(key, StoredType::kString, true);
  PlayerPrefs::SetString(key, value);
}

bool StoredPreferences::HasKey(std::string_view key) {
  return PlayerPrefs::HasKey(key);
}
void StoredPreferences::DeleteKey(std::string_view key) {
  PlayerPrefs::DeleteKey(key);
}

}  // namespace game
