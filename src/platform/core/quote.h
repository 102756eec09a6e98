#pragma once
// What a message refuses, quoted short: an argument, a script line or a typed
// web address can be megabytes long, and a message that echoes it whole
// buries what it says.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// At most this many bytes of what is refused appear in a message.
inline constexpr std::size_t kMostQuoted = 200;

// `text` in single quotes; past kMostQuoted bytes it is cut (never inside a
// UTF-8 character) and its whole length is said: 'frames 1111...' (15728640 bytes).
std::string Quote(std::string_view text);

}  // namespace platform
