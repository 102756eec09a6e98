#pragma once
// Bytes made small and safe to paste: deflate and its inverse (with a cap
// on what an inflation may give, so a few bytes cannot unfold into
// gigabytes), the URL-safe base64 alphabet without padding, and a CRC-32 to
// tell a damaged text from a sound one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Packing {
 public:
  // A raw deflate stream of `bytes` (no header of its own: the caller adds
  // what it needs).
  static std::string Deflate(std::string_view bytes);
  // The bytes of a whole raw deflate stream, or nothing: for a stream that
  // is damaged, unfinished, followed by more bytes, or that would give more
  // than `maxBytes`. `why` says which.
  static std::optional<std::string> Inflate(std::string_view stream, std::size_t maxBytes,
                                            std::string* why = nullptr);

  // A-Z a-z 0-9 - _, no padding: a text that survives a chat or an address.
  static std::string ToBase64Url(std::string_view bytes);
  // Nothing for a character outside that alphabet or a length no encoding
  // gives (padding is not accepted either).
  static std::optional<std::string> FromBase64Url(std::string_view text);

  static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace platform
