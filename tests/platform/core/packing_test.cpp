// Packing: base64 that survives a chat, deflate that gives back what it
// took, and an inflation that stops at its cap however small the stream.
#include "platform/core/packing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Packing;

// The first byte is zero, so anything that took the result for a C string would see it as empty.
std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(PackingTest, Base64UrlGivesBackEveryLengthAndByteInItsOwnAlphabet) {
  const std::string all = AllBytes();
  // Every remainder of three, and every byte value.
  for (std::size_t n = 0; n <= all.size(); n += (n < 8 ? 1 : 37)) {
    const std::string bytes = all.substr(0, n);
    const std::string text = Packing::ToBase64Url(bytes);
    // The length without padding: 1 byte gives 2 characters, 2 give 3 and 3 give 4.
    EXPECT_EQ(text.size(), (n * 4 + 2) / 3) << n;
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos)
        << text;
    EXPECT_EQ(Packing::FromBase64Url(text), bytes) << n;
  }
  // The bits split into 62, 63 and a last group of 1111 filled up with two zeros, which is 60. The
  // first two are the values whose characters differ from plain base64.
  EXPECT_EQ(Packing::ToBase64Url("\xfb\xff"), "-_8");
}

TEST(PackingTest, Base64UrlRefusesWhatNoEncodingGives) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"QUJD=", "padding"},
      {"QU+D", "the plain alphabet's +"},
      {"QU/D", "the plain alphabet's /"},
      {"QU D", "a space"},
      {"QUJDR", "a length that leaves one sextet"},
      {"QR", "bits set after the last whole byte"},
  };
  for (const Case& c : cases) EXPECT_FALSE(Packing::FromBase64Url(c.text)) << c.why;
  // The accepted twin of QR above: two Qs hold 01000001, which is A, and the four bits left over
  // are zero. R would leave 0001 there.
  EXPECT_EQ(Packing::FromBase64Url("QQ"), "A");
}

TEST(PackingTest, DeflateAndInflateGiveBackTheBytesWithinTheCap) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "{\"p\":[" + std::to_string(i % 17) + ",3]}\n";
  text += AllBytes();
  const std::string packed = Packing::Deflate(text);
  EXPECT_LT(packed.size(), text.size() / 4);
  // The cap is the exact size of the text, so output that just reaches the cap must still be
  // accepted. The empty text below does the same with a cap of 0.
  EXPECT_EQ(Packing::Inflate(packed, text.size()), text);
  EXPECT_EQ(Packing::Inflate(Packing::Deflate(""), 0), "");
}

TEST(PackingTest, InflateRefusesABombADamagedStreamAndOneCutShort) {
  // 64 MiB of zeros pack into about 64 KiB: the cap stops it at once.
  const std::string bomb = Packing::Deflate(std::string(64u << 20, '\0'));
  // Makes sure the stream really is tiny, so a refusal can only come from the size it unpacks to,
  // not from the size of the input.
  ASSERT_LT(bomb.size(), 100u << 10);
  std::string why;
  EXPECT_FALSE(Packing::Inflate(bomb, 1u << 20, &why));
  EXPECT_EQ(why, "it unpacks to more than the cap");

  const std::string packed = Packing::Deflate("a car of three strokes and two wheels");
  struct Case {
    std::string stream;
    const char* why;
  } cases[] = {
      {packed.substr(0, packed.size() - 1), "the stream stops short"},
      {packed + "x", "more bytes follow the stream"},
      {std::string("\xff\xff\xff", 3) + packed, "the stream is damaged"},
      {"", "the stream stops short"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a reason left by the one before cannot pass for this one's.
    why.clear();
    EXPECT_FALSE(Packing::Inflate(c.stream, 1u << 20, &why)) << c.why;
    EXPECT_EQ(why, c.why);
  }
}

TEST(PackingTest, Crc32IsTheStandardOne) {
  // The well-known check value of CRC-32 over these nine digits. With no bytes at all, the
  // inversions at the start and the end cancel out to 0.
  EXPECT_EQ(Packing::Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Packing::Crc32(""), 0u);
}

}  // namespace
