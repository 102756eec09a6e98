// A picture's size read from its header before anything is decoded, and the
// bound that keeps a small file declaring a huge picture from being decoded.
#include "platform/render/picture_header.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/png_bytes.h"
#include "common/world.h"
#include "platform/render/texture2d.h"

namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;
using testing_support::PngDeclaring;

// A JPEG's start and the segments given, each a marker and its payload.
Bytes Jpeg(const std::vector<std::pair<std::uint8_t, Bytes>>& segments) {
  Bytes out = {0xff, 0xd8};
  for (const auto& [marker, payload] : segments) {
    // A segment's length field counts its own two bytes as well as the payload, but not the
    // marker: the 14 bytes of kApp0 are declared as 16, written 0x00 0x10.
    const std::size_t length = payload.size() + 2;
    out.insert(out.end(), {0xff, marker, static_cast<std::uint8_t>(length >> 8),
                           static_cast<std::uint8_t>(length & 0xff)});
    out.insert(out.end(), payload.begin(), payload.end());
  }
  return out;
}

// A frame header's payload: 8-bit samples, three components.
Bytes Frame(int width, int height) {
  // Height comes before width, each as two bytes with the high one first: 480 is 0x01e0, so it is
  // stored as 1, 224. The largest side that fits is 65535, which leaves room for the 46000 used
  // below.
  Bytes f = {8,
             static_cast<std::uint8_t>(height >> 8),
             static_cast<std::uint8_t>(height & 0xff),
             static_cast<std::uint8_t>(width >> 8),
             static_cast<std::uint8_t>(width & 0xff),
             3};
  // One byte at a time: GCC 12 at -O3 sees a false overrun in inserting a list.
  for (std::uint8_t c = 1; c <= 3; ++c) {
    // Each component takes three bytes: its number, its sampling factors (0x11 is one by one) and
    // its quantisation table. With the six bytes above, the payload is 15 bytes long.
    f.push_back(c);
    f.push_back(0x11);
    f.push_back(0);
  }
  return f;
}

const Bytes kApp0 = {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
// Parentheses, not braces: 65 bytes of value 1. The same filler also stands in for other segments'
// payloads below, where only the length matters.
const Bytes kTable(65, 1);  // a quantisation table's worth of bytes

// A small flat picture as SDL_image writes it: "png" or "jpg".
Bytes Encoded(const std::string& type, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 140, 200, 255));
  // The memory stream cannot grow, so the encoded picture has to fit these 64 KiB; a save that
  // fails gives back no bytes, which the caller asserts against.
  Bytes out(1 << 16);
  if (SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()))) {
    // The 0 after the stream tells SDL_image to leave it open: its position is still needed on the
    // next line, as the count of bytes written, and it is closed here afterwards.
    const int failed = type == "png" ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 90);
    out.resize(failed ? 0 : static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
  }
  SDL_FreeSurface(s);
  return out;
}

struct HeaderCase {
  const char* what;
  Bytes bytes;
  std::optional<PictureFormat> format;  // none: refused
  int width = 0;
  int height = 0;
};

// Works on its own copy, so one encoded picture can serve several cases. n should not exceed the
// size, as resize would then pad with zeros instead of cutting.
Bytes Cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

Bytes Patched(Bytes b, std::size_t at, std::uint8_t v) {
  b[at] = v;
  return b;
}

// The signature and header chunk of `png`, then an optional chunk (one the
// decoder only warns about when it is damaged) that declares 32 bytes and
// the file ending after 30 of them.
Bytes CutInOptionalChunk(const Bytes& png) {
  Bytes b = Cut(png, 8 + 12 + 13);
  b.insert(b.end(), {0, 0, 0, 0x20, 't', 'R', 'N', 'S'});
  b.resize(b.size() + 30, 0x5c);
  return b;
}

class PictureHeaderTest : public testing_support::World {};

TEST_F(PictureHeaderTest, ReadsTheDeclaredSizeOrSaysWhyNot) {
  const Bytes png = Encoded("png", 37, 11), jpeg = Encoded("jpg", 45, 9);
  ASSERT_FALSE(png.empty());
  ASSERT_FALSE(jpeg.empty());
  const Bytes huge = PngDeclaring(30000, 30000, 1000);
  const std::vector<HeaderCase> cases = {
      {"a PNG of ours", png, PictureFormat::Png, 37, 11},
      {"a JPEG of ours", jpeg, PictureFormat::Jpeg, 45, 9},
      {"a PNG declaring more than its body holds", huge, PictureFormat::Png, 30000, 30000},
      {"a PNG cut inside its header", Cut(png, 20), std::nullopt},
      {"a PNG signature alone", Cut(png, 8), std::nullopt},
      {"a PNG whose first chunk is not its header", Patched(png, 12, 'X'), std::nullopt},
      {"a PNG header chunk of the wrong length", Patched(png, 11, 14), std::nullopt},
      {"a PNG declaring width 0", PngDeclaring(0, 5, 0), std::nullopt},
      {"a PNG declaring 2^31 rows", PngDeclaring(4, 0x80000000u, 0), std::nullopt},
      {"a PNG cut inside a chunk", Cut(png, png.size() - 20), std::nullopt},
      {"a PNG without its end chunk", Cut(png, png.size() - 12), std::nullopt},
      {"a PNG cut inside an optional chunk", CutInOptionalChunk(png), std::nullopt},
      {"a PNG chunk declaring 2^31 bytes", Patched(png, 33, 0x80), std::nullopt},
      {"a JPEG cut before its frame header", Cut(jpeg, 30), std::nullopt},
      {"a JPEG of its start marker alone", Cut(jpeg, 2), std::nullopt},
      {"a JPEG whose frame header is cut", Cut(Jpeg({{0xc0, Frame(640, 480)}}), 9), std::nullopt},
      {"a progressive JPEG after tables and fill bytes",
       [] {
         Bytes b = Jpeg({{0xe0, kApp0}, {0xdb, kTable}});
         b.insert(b.end(), {0xff, 0xff});
         const Bytes rest = Jpeg({{0xc4, kTable}, {0xc2, Frame(2048, 2048)}});
         b.insert(b.end(), rest.begin() + 2, rest.end());
         return b;
       }(),
       PictureFormat::Jpeg, 2048, 2048},
      {"a JPEG whose camera thumbnail declares another size",
       [] {
         Bytes exif = {'E', 'x', 'i', 'f', 0, 0};
         const Bytes inner = Jpeg({{0xc0, Frame(46000, 46000)}});
         exif.insert(exif.end(), inner.begin(), inner.end());
         return Jpeg({{0xe1, exif}, {0xc0, Frame(512, 512)}});
       }(),
       PictureFormat::Jpeg, 512, 512},
      {"a JPEG declaring height 0", Jpeg({{0xc0, Frame(640, 0)}}), std::nullopt},
      {"a JPEG whose scan comes before its frame header", Jpeg({{0xda, kTable}}), std::nullopt},
      {"a JPEG that ends before its frame header", Jpeg({{0xe0, kApp0}, {0xd9, {}}}), std::nullopt},
      {"a JPEG segment shorter than its own length", Patched(Jpeg({{0xe0, kApp0}}), 5, 1),
       std::nullopt},
      {"a JPEG segment running past the end", Patched(Jpeg({{0xe0, kApp0}}), 4, 0x40),
       std::nullopt},
      {"a JPEG with no marker where one belongs", Patched(jpeg, 2, 0x12), std::nullopt},
      {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, std::nullopt},
      {"no bytes", {}, std::nullopt},
  };
  for (const HeaderCase& c : cases) {
    std::string problem;
    const std::optional<DeclaredPicture> got =
        ReadDeclaredPicture(c.bytes.data(), c.bytes.size(), problem);
    if (!c.format) {
      EXPECT_FALSE(got) << c.what << ": read as " << got->width << "x" << got->height;
      EXPECT_FALSE(problem.empty()) << c.what << ": refused without a reason";
      continue;
    }
    ASSERT_TRUE(got) << c.what << ": " << problem;
    EXPECT_EQ(got->format, *c.format) << c.what;
    EXPECT_EQ(got->width, c.width) << c.what;
    EXPECT_EQ(got->height, c.height) << c.what;
  }
}

TEST_F(PictureHeaderTest, APngCutOffInAnOptionalChunkIsRefusedAtOnceNotDecodedForEver) {
  // The decoder, given it, read the cut chunk again and again without end.
  const Bytes png = Encoded("png", 5, 3);
  ASSERT_FALSE(png.empty());
  Texture2D t(2, 2);
  EXPECT_FALSE(t.LoadImage(CutInOptionalChunk(png)));
  EXPECT_EQ(t.width(), 8) << "the placeholder";
  EXPECT_TRUE(testing_support::LogContains("PNG is cut off"));
}

TEST_F(PictureHeaderTest, AJpegHeaderHoldingAVectorPictureIsNeverDrawnAsOne) {
  // A JPEG's start and a frame header of 257 x 257 whose segment goes on
  // with an SVG asking for 9000 x 9000, and not one zero byte before it.
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9000\" height=\"9000\">" +
      std::string(200, ' ') + "<rect width=\"9000\" height=\"9000\" fill=\"red\"/></svg>";
  Bytes b = {0xff, 0xd8, 0xff, 0xc0, 0, 0, 8, 1, 1, 1, 1, 3, 1, 0x11, 1, 2, 0x11, 1, 3, 0x11, 1};
  b.reserve(b.size() + svg.size());
  b.insert(b.end(), svg.begin(), svg.end());
  const std::size_t length = b.size() - 4;
  b[4] = static_cast<std::uint8_t>(length >> 8);
  b[5] = static_cast<std::uint8_t>(length & 0xff);
  ASSERT_NE(b[4], 0);
  ASSERT_NE(b[5], 0);

  Texture2D t(2, 2);
  EXPECT_FALSE(t.LoadImage(b));
  EXPECT_EQ(t.width(), 8) << "the placeholder";
  EXPECT_FALSE(testing_support::LogContains("decoded as 9000x9000"));
}

TEST_F(PictureHeaderTest, TheBoundTakesEveryThumbnailAndBackgroundButNoGiant) {
  struct Size {
    int w, h;
    bool allowed;
  };
  // Two limits show in these cases. A side may be 8192 but not 8193, even when the other is 1. The
  // area is bounded too: 8192 x 4096 passes, while 8192 x 8192 is refused although both sides are
  // allowed.
  for (const Size s :
       {Size{1033, 553, true},   // a 1280 x 720 screen's thumbnail
        Size{3507, 1661, true},  // a 4K screen's
        Size{7013, 3323, true},  // an 8K screen's
        Size{512, 512, true}, Size{2048, 2048, true}, Size{4096, 4096, true},
        Size{8192, 4096, true}, Size{8192, 8192, false}, Size{8193, 1, false}, Size{1, 8193, false},
        Size{30000, 30000, false}, Size{46000, 46000, false}, Size{0, 10, false}})
    EXPECT_EQ(PictureSizeAllowed(s.w, s.h), s.allowed) << s.w << "x" << s.h;
}

TEST_F(PictureHeaderTest, AGiantDeclaredPictureIsRefusedUndecodedAndASmallOneDecodes) {
  // The same maker, with a whole body: the file is sound, so only the size refuses the giant.
  const Bytes small = PngDeclaring(4, 3, 3 * (1 + 3 * 4));
  Texture2D t(2, 2);
  ASSERT_TRUE(t.LoadImage(small));
  EXPECT_EQ(t.width(), 4);
  EXPECT_EQ(t.height(), 3);
  // The far corner of the 4 x 3 picture. The body holds three rows of one filter byte and four
  // 3-byte pixels, 39 bytes in all, so there is no alpha in it and the pixel reads as opaque.
  EXPECT_EQ(t.GetPixel32(3, 2), (Color32{0, 0, 0, 255}));

  for (const Bytes& giant : {PngDeclaring(30000, 30000, 1000), PngDeclaring(46000, 46000, 1000),
                             Jpeg({{0xe0, kApp0}, {0xc0, Frame(30000, 30000)}})}) {
    // A new 2 x 2 texture for each giant, so the 8 x 8 found afterwards can only come from this
    // refused load.
    Texture2D g(2, 2);
    EXPECT_FALSE(g.LoadImage(giant));
    EXPECT_EQ(g.width(), 8) << "the placeholder";
    EXPECT_EQ(g.height(), 8);
  }
  // The PNG and the JPEG of 30000 both fit this text; the 46000 below comes from a PNG alone.
  EXPECT_TRUE(testing_support::LogContains("declares 30000x30000 pixels"));
  EXPECT_TRUE(testing_support::LogContains("declares 46000x46000 pixels"));
}

}  // namespace
