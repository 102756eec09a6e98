// Pictures decoded and shrunk to a box, and read by the loader that does it
// off the main thread: the size kept, the colours averaged, rows kept the
// right way up, and files that are missing or damaged told apart.
#include "platform/render/picture_decode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/picture_loader.h"
#include "platform/render/texture2d.h"

namespace {

using namespace platform;

// Left half red, right half blue, and its top row white: a shrunk picture
// keeps each where it was.
std::shared_ptr<Texture2D> Halves(int w, int h) {
  auto t = Texture2D::Create(w, h, TextureFormat::RGB24);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->SetPixel32(x, y,
                    y == h - 1  ? Color32{255, 255, 255, 255}
                    : x < w / 2 ? Color32{200, 0, 0, 255}
                                : Color32{0, 0, 200, 255});
  return t;
}

std::vector<std::uint8_t> PngOf(const Texture2D& t) {
  return t.EncodeToPNG();
}

TEST(PictureDecodeTest, APictureIsShrunkToFitItsBoxKeepingItsShape) {
  struct Case {
    int w, h, boxW, boxH, fitW, fitH;
  } cases[] = {
      {1033, 553, 340, 182, 340, 182},  // a 1280 x 720 screen's thumbnail
      {1550, 830, 340, 182, 340, 182},  // a full HD one
      {1000, 1000, 340, 182, 182, 182}, {4000, 10, 340, 182, 340, 1},  // never below one pixel
      {100, 50, 340, 182, 100, 50},                                    // smaller: kept as it is
      {340, 182, 340, 182, 340, 182},   {700, 182, 0, 0, 700, 182},    // no box
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    int w = 0, h = 0;
    FitInside(c.w, c.h, c.boxW, c.boxH, w, h);
    EXPECT_EQ(w, c.fitW);
    EXPECT_EQ(h, c.fitH);
  }
  const std::vector<std::uint8_t> png = PngOf(*Halves(1033, 553));
  std::string problem;
  const auto decoded = DecodePicture(png.data(), png.size(), problem, 340, 182);
  ASSERT_TRUE(decoded) << problem;
  EXPECT_EQ(decoded->width, 340);
  EXPECT_EQ(decoded->height, 182);
  EXPECT_EQ(decoded->sourceWidth, 1033);
  EXPECT_EQ(decoded->sourceHeight, 553);
  EXPECT_EQ(decoded->pixels.size(), 340u * 182u);
}

TEST(PictureDecodeTest, ShrunkPixelsAreTheMeansOfTheBlocksTheyCoverTheRightWayUp) {
  const std::shared_ptr<Texture2D> big = Halves(400, 201);
  const std::vector<std::uint8_t> png = PngOf(*big);
  std::string problem;
  const auto decoded = DecodePicture(png.data(), png.size(), problem, 100, 100);
  ASSERT_TRUE(decoded) << problem;
  ASSERT_EQ(decoded->width, 100);
  ASSERT_EQ(decoded->height, 50);
  // From the file and from pixels in memory alike.
  const DecodedPicture fromPixels = ShrinkPixels(big->GetPixels32(), 400, 201, 100, 100);
  EXPECT_EQ(fromPixels.pixels, decoded->pixels);
  auto at = [&](int x, int y) { return decoded->pixels[static_cast<std::size_t>(y) * 100 + x]; };
  EXPECT_EQ(at(10, 0), (Color32{200, 0, 0, 255}));
  EXPECT_EQ(at(90, 0), (Color32{0, 0, 200, 255}));
  // The top row of kept pixels covers the white row and three red ones.
  EXPECT_EQ(at(10, 49).r, (200 * 3 + 255 + 2) / 4);
  EXPECT_EQ(at(10, 49).g, (255 + 2) / 4);
  EXPECT_EQ(at(10, 48), (Color32{200, 0, 0, 255}));
  // Unshrunk, every pixel is the file's own.
  const auto whole = DecodePicture(png.data(), png.size(), problem);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->pixels, big->GetPixels32());
  // Damaged bytes say why.
  const std::vector<std::uint8_t> half(png.begin(), png.begin() + png.size() / 2);
  EXPECT_FALSE(DecodePicture(half.data(), half.size(), problem, 100, 100));
  EXPECT_FALSE(problem.empty());
}

class PictureLoaderTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("kraylo-picture-loader-" +
           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> png = PngOf(*Halves(1033, 553));
    std::ofstream(dir / "big.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(dir / "bad.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  PictureLoader::Request Ask(const std::string& key, std::vector<std::string> names) const {
    PictureLoader::Request r{.key = key, .maxWidth = 340, .maxHeight = 182};
    for (const std::string& n : names) r.files.push_back(dir / n);
    return r;
  }
  std::filesystem::path dir;
};

TEST_F(PictureLoaderTest, TheFirstFileThatDecodesIsThePictureAndDamageIsTold) {
  struct Case {
    std::vector<std::string> files;
    bool picture;
    std::size_t problems;
  } cases[] = {
      {{"big.png"}, true, 0},
      {{"missing.png", "big.png"}, true, 0},  // a missing file is no damage
      {{"bad.png", "big.png"}, true, 1},      // the damaged one is told, the next one shown
      {{"missing.png"}, false, 0},
      {{"bad.png"}, false, 1},
      {{}, false, 0},
  };
  for (const Case& c : cases) {
    const PictureLoader::Result r = PictureLoader::Load(Ask("a", c.files), 1u << 26);
    SCOPED_TRACE(c.files.empty() ? std::string("no file") : c.files.front());
    EXPECT_EQ(r.key, "a");
    EXPECT_EQ(r.picture.has_value(), c.picture);
    if (r.picture) EXPECT_EQ(r.picture->width, 340);
    EXPECT_EQ(r.problems.size(), c.problems);
  }
  // Larger than the bound: not read at all.
  const PictureLoader::Result tooBig = PictureLoader::Load(Ask("a", {"big.png"}), 100);
  EXPECT_FALSE(tooBig.picture);
  ASSERT_EQ(tooBig.problems.size(), 1u);
  EXPECT_NE(tooBig.problems[0].find("too large"), std::string::npos);
}

TEST_F(PictureLoaderTest, TheWorkerDoesEachAskOnceAndForgetsACancelledOne) {
  PictureLoader loader(1u << 26);
  for (const char* key : {"a", "b", "a", "c"}) loader.Ask(Ask(key, {"big.png"}));
  loader.Cancel("c");
  loader.Wait();
  EXPECT_EQ(loader.pending(), 0u);
  std::vector<std::string> keys;
  for (const PictureLoader::Result& r : loader.Take()) {
    keys.push_back(r.key);
    ASSERT_TRUE(r.picture);
    EXPECT_EQ(r.picture->height, 182);
  }
  // "c" may have been read already when it was cancelled; it is not handed back either way.
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(loader.Take().empty()) << "what was taken is not handed back again";
  // Asked again once taken, it is read again.
  loader.Ask(Ask("a", {"big.png"}));
  loader.Wait();
  EXPECT_EQ(loader.Take().size(), 1u);
  // Cancelled once done and not yet taken, it is thrown away.
  loader.Ask(Ask("b", {"big.png"}));
  loader.Wait();
  loader.Cancel("b");
  EXPECT_TRUE(loader.Take().empty());
}

}  // namespace
