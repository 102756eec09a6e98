// A large picture drawn large on the software renderer: its stepping runs in
// 32-bit integers, so without care the triangles of such a picture come out
// in shifted pieces (a garage thumbnail shown in a full HD window did).
#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"
#include "platform/render/texture2d.h"

namespace {

using namespace platform;
using testing_support::Near;
using testing_support::Str;

class LargePictureTest : public testing_support::RenderWorld {};

// Cell (i, j) of 100 texels, counted from the bottom left, has a colour of its own.
Color32 CellColour(int i, int j) {
  return {static_cast<std::uint8_t>(15 * i), static_cast<std::uint8_t>(25 * j), 128, 255};
}

TEST_F(LargePictureTest, EveryPartOfAFullHdPictureLandsWhereItBelongs) {
  constexpr int kCells = 16, kRows = 9, kTexels = 100;
  UseScreen(1920, 1080);
  MakeCamera(5.4f);  // 100 pixels per unit

  auto tex = Texture2D::Create(kCells * kTexels, kRows * kTexels, TextureFormat::RGB24);
  tex->filterMode = FilterMode::Point;
  for (int y = 0; y < kRows * kTexels; ++y)
    for (int x = 0; x < kCells * kTexels; ++x)
      tex->SetPixel32(x, y, CellColour(x / kTexels, y / kTexels));
  tex->Apply();
  // 1600 x 900 texels drawn 1600 x 900 pixels: each cell 100 pixels across.
  MakeQuad("Picture", {0, 0, 0}, {16.0f, 9.0f}, Color::white(),
           Material::Create("Picture", Color::white(), tex));
  Step();

  int wrong = 0;
  for (int j = 0; j < kRows; ++j)
    for (int i = 0; i < kCells; ++i) {
      const int x = 960 - 800 + kTexels * i + kTexels / 2;
      const int y = 540 - 450 + kTexels * j + kTexels / 2;
      if (!Near(Pixel(x, y), CellColour(i, j)) && ++wrong <= 5)
        ADD_FAILURE() << "cell " << i << "," << j << " at " << x << "," << y << ": "
                      << Str(Pixel(x, y)) << ", expected " << Str(CellColour(i, j));
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
