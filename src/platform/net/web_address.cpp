/*
 * Turns typed text into an http or https address with a host, or gives back none with a reason.
 * CheckWebAddress rejects bad bytes first, lets curl's URL parser read the rest, then checks the
 * scheme and host that the parser found. The caller gets the parser's rewritten text, so what was
 * checked is what is used.
 */
#include "platform/net/web_address.h"

#include <curl/curl.h>

#include <memory>

namespace platform {
namespace {

struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct TextFree {
  void operator()(char* p) const { curl_free(p); }
};

std::optional<std::string> Part(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || !raw) return std::nullopt;
  // curl allocates the text, so it must go back through curl_free; the holder does that after the
  // return value has been copied.
  const std::unique_ptr<char, TextFree> held(raw);
  return std::string(raw);
}

}  // namespace

std::optional<WebAddress> CheckWebAddress(std::string_view text, std::string& problem) {
  if (text.empty()) {
    problem = "the address is empty";
    return std::nullopt;
  }
  // Spaces, line breaks and control bytes never belong in an address; the
  // parser would take some of them, and a log line or an opener should not.
  for (const char c : text) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and fail the 0x20 test,
    // hence the unsigned copy.
    const auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b == 0x7f) {
      problem = "the address holds a space or a control character";
      return std::nullopt;
    }
  }
  const std::unique_ptr<CURLU, UrlFree> url(curl_url());
  if (!url) {
    problem = "no memory to read the address";
    return std::nullopt;
  }
  // A string_view need not end in a zero byte, which c_str() supplies.
  const std::string typed(text);
  // With no flags curl guesses no scheme, so "example.com" alone fails here.
  if (const CURLUcode rc = curl_url_set(url.get(), CURLUPART_URL, typed.c_str(), 0);
      rc != CURLUE_OK) {
    problem = std::string("not an address: ") + curl_url_strerror(rc);
    return std::nullopt;
  }
  const std::optional<std::string> scheme = Part(url.get(), CURLUPART_SCHEME);
  if (!scheme || (*scheme != "http" && *scheme != "https")) {
    problem = "only http and https addresses are used, not " + (scheme ? *scheme : "this") + ":";
    return std::nullopt;
  }
  const std::optional<std::string> host = Part(url.get(), CURLUPART_HOST);
  if (!host || host->empty()) {
    problem = "the address names no host";
    return std::nullopt;
  }
  std::optional<std::string> whole = Part(url.get(), CURLUPART_URL);
  if (!whole) {
    problem = "the address cannot be written back";
    return std::nullopt;
  }
  return WebAddress{std::move(*whole), *host};
}

bool IsLoopbackHost(std::string_view host) {
  return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

}  // namespace platform
