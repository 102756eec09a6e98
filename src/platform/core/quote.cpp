#include "platform/core/quote.h"

namespace platform {

std::string Quote(std::string_view text) {
  std::size_t cut = text.size();
  if (cut > kMostQuoted) {
    cut = kMostQuoted;
    // Back to the first byte of a character, so the cut text still reads.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out;
  out.reserve(cut + 32);
  out.push_back('\'');
  out.append(text.substr(0, cut));
  if (cut == text.size()) {
    out.push_back('\'');
    return out;
  }
  out.append("...' (");
  out.append(std::to_string(text.size()));
  out.append(" bytes)");
  return out;
}

}  // namespace platform
