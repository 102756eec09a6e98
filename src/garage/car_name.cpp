#include "garage/car_name.h"

#include <cstdint>
#include <vector>

#include "platform/core/utf8.h"

namespace game {

namespace {

constexpr std::string_view kNotInFileNames = "|/\\:*?\"<>";

// One letter of the typed text: its bytes and its code point.
struct Letter {
  std::string_view bytes;
  std::uint32_t code = 0;
};

// Letters that show nothing of their own: format characters such as the
// right-to-left override (which makes "gnp.exe" show as "exe.png"), joiners,
// zero-width spaces, soft hyphens, the byte-order mark, fillers, variation
// selectors and tags. Two names that look the same must be the same name.
bool Invisible(std::uint32_t code) {
  struct Range {
    std::uint32_t first, last;
  };
  static constexpr Range kInvisible[] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},
      {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},
      {0x2060, 0x206F},   {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF},
  };
  for (const Range& r : kInvisible)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

bool Kept(std::uint32_t code) {
  if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return false;  // control characters
  if (code == 0x2028 || code == 0x2029) return false;               // line and paragraph breaks
  if (Invisible(code)) return false;
  return code > 0x7F || kNotInFileNames.find(static_cast<char>(code)) == std::string_view::npos;
}

bool Trimmed(const Letter& l) {
  return l.code == ' ' || l.code == '.';
}

}  // namespace

std::string CarName::Clean(std::string_view typed) {
  std::vector<Letter> letters;
  for (std::size_t at = 0; at < typed.size();) {
    std::uint32_t code = 0;
    const std::size_t length = platform::DecodeUtf8(typed, at, code);
    if (length == 0) {
      ++at;  // a stray byte: dropped, the letters after it still count
      continue;
    }
    if (Kept(code)) letters.push_back({typed.substr(at, length), code});
    at += length;
  }

  std::size_t begin = 0;
  while (begin < letters.size() && Trimmed(letters[begin])) ++begin;
  std::size_t end = letters.size();
  if (end - begin > static_cast<std::size_t>(kMaxLetters)) end = begin + kMaxLetters;
  while (end > begin && Trimmed(letters[end - 1])) --end;

  std::string name;
  for (std::size_t i = begin; i < end; ++i) name += letters[i].bytes;
  return name.empty() ? std::string(kWhenEmpty) : name;
}

}  // namespace game
