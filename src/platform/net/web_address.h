#pragma once
// Which texts are web addresses the game will fetch or open: http and https
// only, with a host, and nothing a shell or a terminal would read as more
// than one word. Every other scheme (file:, javascript:, a store's own) is
// refused here, before any request or opener sees it.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The address in the form it is sent (as the URL parser writes it back), or
// none with the reason in `problem`.
std::optional<std::string> CheckWebAddress(std::string_view text, std::string& problem);

}  // namespace platform
