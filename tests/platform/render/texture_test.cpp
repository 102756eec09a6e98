// Pictures in memory: pixels, painting a block of one, PNG and JPEG coding, bad input; meshes
// refusing lists that do not fit.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "common/world.h"
#include "platform/core/debug.h"
#include "platform/render/mesh.h"
#include "platform/render/overlay.h"
#include "platform/render/painter.h"
#include "platform/render/particle_burst.h"
#include "platform/render/texture2d.h"

namespace {

using namespace platform;

// Checks pixel storage, block painting, image coding, mesh lists, particle bursts and overlay
// requests by reading back the objects' own state, with no renderer set up. Most tests fill a
// picture or mesh with known values, make a call that should be taken or refused, then compare
// what is held afterwards. The fixture adds nothing to World, whose data directory holds the JPEG
// and whose steps drive the particle and overlay tests.
class TextureTest : public testing_support::World {};

TEST_F(TextureTest, PixelsCountRowsFromTheBottomAndWrapOrClamp) {
  Texture2D t(3, 2);
  t.SetPixel32(0, 0, {1, 2, 3, 4});
  t.SetPixel32(2, 1, {9, 9, 9, 9});
  EXPECT_EQ(t.GetPixels32()[0], (Color32{1, 2, 3, 4}));
  // Pixels lie row by row, so (2, 1) in a picture 3 wide is index 1 * 3 + 2 = 5, the last of six.
  EXPECT_EQ(t.GetPixels32()[5], (Color32{9, 9, 9, 9}));
  t.wrapMode = TextureWrapMode::Repeat;
  // Repeat wraps both ways: (3, 2) comes round to (0, 0), and (-1, -1) to the last pixel, (2, 1).
  EXPECT_EQ(t.GetPixel32(3, 2), (Color32{1, 2, 3, 4}));
  EXPECT_EQ(t.GetPixel32(-1, -1), (Color32{9, 9, 9, 9}));
  t.wrapMode = TextureWrapMode::Clamp;
  EXPECT_EQ(t.GetPixel32(7, 5), (Color32{9, 9, 9, 9}));
  // Clamping is for reads alone. If writes clamped too, this one would land on (2, 1) and the next
  // check would see sevens.
  t.SetPixel32(5, 5, {7, 7, 7, 7});  // outside: ignored
  EXPECT_EQ(t.GetPixel32(2, 1), (Color32{9, 9, 9, 9}));
}

TEST_F(TextureTest, SetPixelsRefusesListsThatDoNotFit) {
  Texture2D t(2, 2);
  t.Fill({5, 5, 5, 5});
  EXPECT_FALSE(t.SetPixels(std::vector<Color>(3, Color::red())));
  // Four colours are the right count for 2 x 2, but from (1, 1) the block would reach column 2 and
  // row 2, past the picture's edge.
  EXPECT_FALSE(t.SetPixels(1, 1, 2, 2, std::vector<Color>(4, Color::red())));
  EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(5)));
  EXPECT_EQ(t.GetPixel32(1, 1), (Color32{5, 5, 5, 5})) << "nothing changed";
  EXPECT_TRUE(testing_support::LogContains("SetPixels"));
  // One column, two rows: red goes to (1, 0) and blue above it to (1, 1), leaving column 0 alone.
  EXPECT_TRUE(t.SetPixels(1, 0, 1, 2, {Color::red(), Color::blue()}));
  EXPECT_EQ(t.GetPixel32(1, 1), Color32(Color::blue()));
  EXPECT_EQ(t.GetPixel32(0, 1), (Color32{5, 5, 5, 5}));
  // Bytes by the block: refused the same ways, and rows land from the bottom.
  EXPECT_FALSE(t.SetPixels32(1, 1, 2, 1, std::vector<Color32>(2)));
  EXPECT_FALSE(t.SetPixels32(0, 0, 2, 1, std::vector<Color32>(3)));
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{5, 5, 5, 5})) << "nothing changed";
  EXPECT_TRUE(t.SetPixels32(0, 0, 1, 2, {{1, 1, 1, 1}, {2, 2, 2, 2}}));
  EXPECT_EQ(t.GetPixels32(),
            (std::vector<Color32>{
                {1, 1, 1, 1}, Color32(Color::red()), {2, 2, 2, 2}, Color32(Color::blue())}));
}

// A painter given a block paints there exactly what a painter of the whole
// picture paints, whatever the block cuts through, and nothing elsewhere.
TEST_F(TextureTest, PainterOfABlockMatchesTheWholePictureInsideAndLeavesTheRest) {
  constexpr int kW = 70, kH = 50;
  auto still = Texture2D::Create(kW, kH);
  std::vector<float> painted;
  {
    Painter p(*still);
    p.Clear(Color(0.2f, 0.4f, 0.6f, 1.0f));
    p.Box({0, 0}, {kW, 20}, 0, Painter::Linear({0, 0}, {0, 20}, Color::green(), Color::white()));
    // Both painters below start from this one saved background, so a difference between them can
    // come only from the block.
    painted = p.Painted();
  }
  // Coordinates are those of the whole picture, even for a painter of a block. The disc is partly
  // transparent, so its result also depends on what was painted beneath it.
  const auto draw = [](Painter& p) {
    p.Polyline({{5, 8}, {40, 12}, {30, 40}, {62, 44}}, 7.0f, Painter::Solid(Color::red()));
    p.Disc({33.3f, 22.7f}, 13.0f, Painter::Solid(Color(0.1f, 0.1f, 0.1f, 0.8f)));
    p.Spokes({33.3f, 22.7f}, 3, 2.0f, 9.0f, 3.0f, 41.0f, Painter::Solid(Color::white()));
  };
  auto whole = Texture2D::Create(kW, kH);
  {
    Painter p(*whole, painted);
    draw(p);
  }
  struct Block {
    int x, y, w, h;
  };
  // Inside, across the shapes' middles, over the picture's edges, and empty.
  for (const Block b : {Block{10, 5, 30, 25}, Block{0, 0, kW, kH}, Block{-8, 30, 40, 40},
                        Block{50, -3, 40, 12}, Block{20, 20, 0, 5}}) {
    SCOPED_TRACE(testing::Message() << b.x << "," << b.y << " " << b.w << "x" << b.h);
    Texture2D cut(kW, kH);
    // A marker colour, so that a write outside the block shows up.
    cut.Fill({7, 7, 7, 7});
    {
      Painter p(cut, painted, b.x, b.y, b.w, b.h);
      draw(p);
    }
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        // Also right for odd blocks: the one at (-8, 30) covers columns 0 to 31 and rows 30 to 49
        // here, and the one of width 0 holds no pixel, so its picture must stay all marker.
        const bool in = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
        ASSERT_EQ(cut.GetPixel32(x, y), in ? whole->GetPixel32(x, y) : Color32(7, 7, 7, 7))
            << x << "," << y;
      }
  }
}

TEST_F(TextureTest, PngRoundTripKeepsEveryPixel) {
  for (TextureFormat f : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
    Texture2D t(5, 3, f);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        t.SetPixel32(x, y,
                     {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7,
                      static_cast<std::uint8_t>(255 - x * 10)});
    const std::vector<std::uint8_t> png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // Starts at another size, so the 5 x 3 checked below must come from the PNG. Pixels are
    // compared with what t holds, not with the values passed in, so whatever RGB24 does with alpha
    // counts on both sides.
    Texture2D back(2, 2);
    ASSERT_TRUE(back.LoadImage(png));
    ASSERT_EQ(back.width(), 5);
    ASSERT_EQ(back.height(), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(back.GetPixel32(x, y), t.GetPixel32(x, y)) << x << "," << y;
  }
}

TEST_F(TextureTest, JpegIsDecodedToo) {
  // A flat grey JPEG made here, decoded back within JPEG's loss.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(s);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 120, 120, 120, 255));
  const char* path = "render-test.jpg";
  const std::string file = (dataDir / path).string();
  ASSERT_EQ(IMG_SaveJPG(s, file.c_str(), 90), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  FILE* f = std::fopen(file.c_str(), "rb");
  ASSERT_TRUE(f);
  // Must be larger than the file, since one read fills it; the resize then drops the unused tail.
  std::vector<std::uint8_t> bytes(4096);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  Texture2D t(2, 2);
  ASSERT_TRUE(t.LoadImage(bytes));
  EXPECT_EQ(t.width(), 16);
  EXPECT_EQ(t.height(), 8);
  EXPECT_NEAR(t.GetPixel32(3, 3).g, 120, 3);
}

TEST_F(TextureTest, BytesThatAreNoPictureLeaveAnEightByEightPlaceholder) {
  // Nothing at all, text, and a true PNG signature (8 bytes) followed by 7 bytes of text, which a
  // check of the signature alone would let through.
  for (const std::string& junk : {std::string(), std::string("<html>not found</html>"),
                                  std::string("\x89PNG\r\n\x1a\n broken", 15)}) {
    Texture2D t(2, 2);
    EXPECT_FALSE(t.LoadImage(junk));
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.height(), 8);
  }
}

TEST_F(TextureTest, MeshRefusesTrianglesAndListsThatNameNoVertex) {
  auto m = Mesh::Create("Ribbon");
  m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  EXPECT_TRUE(m->SetTriangles({0, 1, 2}));
  // Three vertices allow indices 0 to 2, so 3 names none; the next list is refused because two
  // indices make no whole triangle.
  EXPECT_FALSE(m->SetTriangles({0, 1, 3}));
  EXPECT_FALSE(m->SetTriangles({0, 1}));
  EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2})) << "the old list stays";
  // One coordinate for three vertices: the list must match the vertex count, and a refused one
  // leaves none behind.
  EXPECT_FALSE(m->SetUVs({{0, 0}}));
  EXPECT_TRUE(m->uv().empty());
  EXPECT_NEAR(m->bounds().max().x, 1.0f, 1e-6f);
  // Clearing must raise the version, so code that remembers an older number can tell that the mesh
  // changed.
  const auto before = m->version();
  m->Clear();
  EXPECT_GT(m->version(), before);
  EXPECT_TRUE(m->vertices().empty());
  EXPECT_TRUE(m->triangles().empty());
}

TEST_F(TextureTest, ParticleBurstThrowsTheSameBurstEveryRunAndDies) {
  auto positions = [&] {
    auto* p = GameObject::Create("Burst")->AddComponent<ParticleBurst>();
    p->count = 10;
    p->lifetime = 0.5f;
    // Adding the component does not start it; the first step does.
    EXPECT_FALSE(p->isPlaying());
    Step();
    EXPECT_EQ(p->particleCount(), 10) << "plays when it starts";
    Steps(3);
    // Taken by value while the burst is still alive, after four steps in both runs, so the two
    // results can be compared exactly.
    Bounds b = p->bounds();
    Steps(40);
    EXPECT_FALSE(p->isPlaying());
    Destroy(p->gameObject());
    Step();
    return b;
  };
  const Bounds a = positions();
  const Bounds b = positions();
  EXPECT_EQ(a.center, b.center);
  EXPECT_EQ(a.extents, b.extents);
  // Two bursts that never spread would also be equal; this rules that out.
  EXPECT_GT(a.extents.x, 0.1f);
}

TEST_F(TextureTest, OverlayForgetsWhatAnEarlierFrameAskedFor) {
  Overlay::DrawRect(Rect(0, 0, 10, 10), Color::black(), 0);
  Overlay::DrawRect(Rect(0, 0, 5, 5), Color::white(), -2);
  Overlay::DrawRect(Rect(0, 0, 7, 7), Color::red(), 3);
  // Asked for in the order 0, -2, 3 and handed back as 3, 0, -2, so the list is sorted by depth
  // and not by call.
  auto items = Overlay::ItemsThisFrame();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].depth, 3) << "higher depth first, lower on top";
  EXPECT_EQ(items[2].depth, -2);
  Step();
  EXPECT_TRUE(Overlay::ItemsThisFrame().empty());
}

}  // namespace
