#pragma once
// Reading UTF-8 one letter at a time, as typed names and shown texts are.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The length of the UTF-8 sequence at text[at] and its code point; 0 for a
// byte that starts no valid sequence (overlong forms and surrogates count as
// invalid, so a text reads back as the same letters everywhere).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, std::uint32_t& code);

}  // namespace platform
