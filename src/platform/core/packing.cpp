/*
 * Deflate and Inflate run zlib through a fixed buffer and append each piece it fills, so the
 * output size need not be known beforehand. The base64 pair regroups bytes into six-bit digits and
 * back, refusing text the encoder could not have written. No state is kept between calls, and a
 * refused input gives nothing rather than a partial result.
 */
#include "platform/core/packing.h"

#include <zlib.h>

#include <array>
#include <climits>

namespace platform {

namespace {

// A character's position is its six-bit value. SextetOf states the same mapping by ranges, so a
// change to one needs the same change in the other.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// A raw stream (no zlib header), as small as deflate makes it.
constexpr int kRawWindowBits = -15;
constexpr std::size_t kChunk = 16u << 10;

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

void Say(std::string* why, const char* what) {
  if (why) *why = what;
}

}  // namespace

std::string Packing::Deflate(std::string_view bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kRawWindowBits, 9, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return {};
  std::string out;
  std::array<unsigned char, kChunk> buffer{};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  std::size_t left = bytes.size();
  int flush = Z_NO_FLUSH;
  int status = Z_OK;
  do {
    // zlib counts input in an unsigned int, so longer input is handed over in pieces. next_in is
    // set once because deflate advances it itself; only the count is refilled, when the last piece
    // is used up.
    if (z.avail_in == 0 && left > 0) {
      const std::size_t take = left < UINT_MAX ? left : UINT_MAX;
      z.avail_in = static_cast<uInt>(take);
      left -= take;
    }
    // Z_FINISH ends the stream, so it may go in only with the last piece. The call then repeats
    // with an emptied buffer until zlib reports the end.
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    status = deflate(&z, flush);
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
  } while (status != Z_STREAM_END && status != Z_STREAM_ERROR);
  deflateEnd(&z);
  return out;
}

std::optional<std::string> Packing::Inflate(std::string_view stream, std::size_t maxBytes,
                                            std::string* why) {
  // All the input goes to zlib in one piece here, so its size must fit uInt.
  if (stream.size() >= UINT_MAX) {
    Say(why, "the stream is too long");
    return std::nullopt;
  }
  z_stream z{};
  if (inflateInit2(&z, kRawWindowBits) != Z_OK) {
    Say(why, "no memory to unpack");
    return std::nullopt;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  std::string out;
  std::array<unsigned char, kChunk> buffer{};
  int status = Z_OK;
  while (status == Z_OK) {
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    status = inflate(&z, Z_NO_FLUSH);
    const std::size_t got = buffer.size() - z.avail_out;
    // The cap is checked as the bytes come, never after: a bomb stops here.
    if (out.size() + got > maxBytes) {
      inflateEnd(&z);
      Say(why, "it unpacks to more than the cap");
      return std::nullopt;
    }
    out.append(reinterpret_cast<const char*>(buffer.data()), got);
    if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // the stream stops short
  }
  const bool whole = status == Z_STREAM_END && z.avail_in == 0;
  const bool trailing = status == Z_STREAM_END && z.avail_in != 0;
  inflateEnd(&z);
  if (!whole) {
    Say(why, trailing                 ? "more bytes follow the stream"
             : status == Z_DATA_ERROR ? "the stream is damaged"
                                      : "the stream stops short");
    return std::nullopt;
  }
  return out;
}

std::string Packing::ToBase64Url(std::string_view bytes) {
  std::string out;
  // Four thirds rounded up, the exact length: 1, 2 and 3 bytes give 2, 3 and 4 characters.
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  auto byte = [&bytes](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  // The unused low bits of the last digit stay zero, which FromBase64Url checks. The single byte
  // 0xFF gives 63 and 48, written _w.
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const std::uint32_t v = byte(i) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
  } else if (rest == 2) {
    const std::uint32_t v = (byte(i) << 16) | (byte(i + 1) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::string> Packing::FromBase64Url(std::string_view text) {
  // One sextet left over carries no whole byte: no encoding ends so.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t v = 0;
  int bits = 0;
  for (char c : text) {
    const int s = SextetOf(c);
    if (s < 0) return std::nullopt;
    // Old bits may shift out of the top of v, since at most 12 low bits are still unread. For _w,
    // 63 and then 48 make 4080; shifting right by 4 gives 0xFF and leaves four zero bits.
    v = (v << 6) | static_cast<std::uint32_t>(s);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((v >> bits) & 0xFF);
    }
  }
  // The bits after the last whole byte are zero in every encoding; other
  // ones mean the text was changed.
  if (bits > 0 && (v & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

std::uint32_t Packing::Crc32(std::string_view bytes) {
  // The start value is 0, which empty input returns. Passing crc back in makes the pieces count as
  // one run.
  uLong crc = crc32(0L, Z_NULL, 0);
  while (!bytes.empty()) {
    const std::size_t take = bytes.size() < UINT_MAX ? bytes.size() : UINT_MAX;
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(take));
    bytes.remove_prefix(take);
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace platform
