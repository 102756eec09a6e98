#pragma once
// Which texts are web addresses the game will fetch or open: http and https
// only, with a host, and nothing a shell or a terminal would read as more
// than one word. Every other scheme (file:, javascript:, a store's own) is
// refused here, before any request or opener sees it.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct WebAddress {
  std::string url;   // as it is sent: the URL parser's own writing of it
  std::string host;  // "example.com", "127.0.0.1", "[::1]"
};

// The address, or none with the reason in `problem`.
std::optional<WebAddress> CheckWebAddress(std::string_view text, std::string& problem);

// The host is this machine's own loopback address.
bool IsLoopbackHost(std::string_view host);

}  // namespace platform
