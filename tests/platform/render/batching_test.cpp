// The device joins runs of draws and hands GL long runs in slices; neither
// may change the picture. Checked on the software renderer and, where the
// machine has it, on offscreen GL.
#include <gtest/gtest.h>

#include "platform/render/render_fixture.h"
#include "platform/render/sprite_renderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using namespace platform;
using testing_support::Near;
using testing_support::Str;

class BatchingTest : public testing_support::RenderWorld,
                     public ::testing::WithParamInterface<std::string> {
 protected:
  // 200 x 200 pixels, 10 per unit, white background.
  void SetUp() override {
    World::SetUp();
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver holds on to some memory to the end and is unloaded before
    // the leak check runs, so the checker would blame memory that is not ours.
    if (GetParam() != "software") {
      __lsan_disable();
      leakCheckOff_ = true;
    }
#endif
    std::string error;
    render = testing_support::AddOffscreenRenderer(*engine, 200, 200, error, GetParam());
    if (!render) GTEST_SKIP() << "no " << GetParam() << " renderer here: " << error;
    MakeCamera(10.0f);
  }
  void TearDown() override {
    World::TearDown();
#if defined(__SANITIZE_ADDRESS__)
    if (leakCheckOff_) __lsan_enable();
#endif
  }
  bool leakCheckOff_ = false;
};

// Square k of the long run below: a shade of its own, two steps from its neighbours.
Color32 Shade(int k) {
  return {static_cast<std::uint8_t>(50 + 2 * (k % 100)), static_cast<std::uint8_t>(9 * (k / 100)),
          200, 255};
}

// One mesh of 2600 squares drawn over each other, far more triangles than go
// to the driver at once. The squares come in bands of 100 of the same size,
// each a shade of its own, shrinking by 3 pixels from band to band: only the
// last square of a band may show, so any reordering within or between the
// slices shows as a wrong shade.
TEST_P(BatchingTest, LongRunKeepsItsOrderAcrossSlices) {
  constexpr int kBands = 26, kPerBand = 100;
  std::vector<Vector3> verts;
  std::vector<Color32> colors;
  std::vector<int> tris;
  for (int k = 0; k < kBands * kPerBand; ++k) {
    const float h = (95.0f - 3.0f * (k / kPerBand)) / 10.0f;  // half-size in units
    const int at = static_cast<int>(verts.size());
    for (Vector3 c : {Vector3{-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}}) {
      verts.push_back(c);
      colors.push_back(Shade(k));
    }
    tris.insert(tris.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
  }
  auto mesh = Mesh::Create("Bands");
  mesh->SetVertices(verts);
  ASSERT_TRUE(mesh->SetColors(colors));
  ASSERT_TRUE(mesh->SetTriangles(tris));
  GameObject* go = GameObject::Create("Bands");
  go->AddComponent<MeshFilter>()->SetMesh(mesh);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Bands", Color::white()));
  Step();
  ASSERT_EQ(render->lastDrawList().triangleCount(), 2 * kBands * kPerBand);

  // Along the diagonal, one pixel in the middle of each band's ring.
  for (int b = 0; b < kBands; ++b) {
    const int inset = 100 - 95 + 3 * b + 1;  // pixels in from the screen's edge
    const Color32 want = Shade(b * kPerBand + kPerBand - 1);
    EXPECT_TRUE(Near(Pixel(inset, inset), want))
        << "band " << b << ": " << Str(Pixel(inset, inset)) << ", expected " << Str(want);
  }
  EXPECT_TRUE(Near(Pixel(2, 2), Color32{255, 255, 255, 255})) << "outside every square";
}

// Overlapping strips, each nearer than the one on its left: pictures and
// meshes, flat and textured, two pictures taking turns. Each strip's own
// column shows it, so no draw was joined to one with another texture or
// slipped past it.
TEST_P(BatchingTest, DrawsWithDifferentTexturesKeepTheirOrder) {
  auto solid = [](Color32 c) {
    auto t = Texture2D::Create(4, 4);
    t->filterMode = FilterMode::Point;
    t->Fill(c);
    t->Apply();
    return t;
  };
  const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  const auto reds = solid(red), greens = solid(green);
  struct Strip {
    enum { Picture, Flat, Textured } kind;
    std::shared_ptr<Texture2D> tex;
    Color32 seen;
  };
  const Strip strips[] = {{Strip::Picture, reds, red},      {Strip::Flat, nullptr, blue},
                          {Strip::Textured, greens, green}, {Strip::Textured, reds, red},
                          {Strip::Picture, greens, green},  {Strip::Picture, reds, red},
                          {Strip::Picture, greens, green}};
  const int n = static_cast<int>(std::size(strips));
  for (int i = 0; i < n; ++i) {
    // Strip i spans x from -7 + 2i to -1 + 2i (units); the next covers all but its first 2.
    const Vector3 at{-4.0f + 2.0f * i, 0.0f, static_cast<float>(n - i)};
    const Strip& s = strips[i];
    if (s.kind == Strip::Picture) {
      GameObject* go = GameObject::Create("Strip");
      go->transform()->SetPosition(at);
      go->transform()->SetLocalScale({1.5f, 1.0f, 1.0f});  // 4 x 4 texels at 1 per unit: 6 x 4
      go->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(s.tex, 1.0f);
    } else {
      MakeQuad("Strip", at, {6.0f, 4.0f}, s.seen,
               s.tex ? Material::Create("Strip", Color::white(), s.tex) : nullptr);
    }
  }
  Step();
  for (int i = 0; i < n; ++i) {
    // The middle of the 2-unit column where strip i is the nearest one.
    const int x = 100 + static_cast<int>((-6.0f + 2.0f * i) * 10.0f);
    EXPECT_TRUE(Near(Pixel(x, 100), strips[i].seen))
        << "strip " << i << " at x " << x << ": " << Str(Pixel(x, 100));
  }
  EXPECT_TRUE(Near(Pixel(100, 150), Color32{255, 255, 255, 255})) << "above the strips";
}

// Queued draws of one picture must each keep the tint they were given, though
// the picture's tint is set again for every one before any is drawn.
TEST_P(BatchingTest, OnePictureKeepsEachDrawsTint) {
  auto white = Texture2D::Create(4, 4);
  white->filterMode = FilterMode::Point;
  white->Fill({255, 255, 255, 255});
  const auto sprite = Sprite::Create(white, 1.0f);  // 4 x 4 units
  const Color tints[] = {Color::red(), Color(0, 1, 0, 1), Color::blue(), Color(1, 1, 0, 1)};
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("Tinted");
    go->transform()->SetPosition({-6.0f + 4.0f * i, 0, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = tints[i];
  }
  Step();
  for (int i = 0; i < 4; ++i) {
    const int x = 100 + static_cast<int>((-6.0f + 4.0f * i) * 10.0f);
    EXPECT_TRUE(Near(Pixel(x, 100), Color32(tints[i])))
        << "sprite " << i << ": " << Str(Pixel(x, 100));
  }
}

// Opaque pictures and flat colours of full alpha are copied and filled
// without blending; anything drawn at less than full alpha still blends, and
// what is wholly clear leaves the picture under it. All in one frame, so the
// flat squares go to the device as one run that mixes the three.
TEST_P(BatchingTest, OnlyWhatIsFullyOpaqueCoversWhatIsUnderIt) {
  auto solid = [](Color32 c) {
    auto t = Texture2D::Create(4, 4);
    t->filterMode = FilterMode::Point;
    t->Fill(c);
    t->Apply();
    return t;
  };
  const auto red = solid({255, 0, 0, 255}), halfRed = solid({255, 0, 0, 128});
  struct Case {
    const char* name;
    enum { Picture, Textured, Flat } kind;
    std::shared_ptr<Texture2D> tex;
    float alpha;  // the tint's or the material's
    Color32 seen;
  };
  const Color32 white{255, 255, 255, 255}, pink{255, 128, 128, 255};
  const Case cases[] = {
      {"opaque picture", Case::Picture, red, 1.0f, {255, 0, 0, 255}},
      {"opaque picture at half alpha", Case::Picture, red, 0.5f, pink},
      {"opaque picture, clear tint", Case::Picture, red, 0.0f, white},
      {"opaque texture at half alpha", Case::Textured, red, 0.5f, pink},
      {"half-clear texture", Case::Textured, halfRed, 1.0f, pink},
      {"flat at half alpha", Case::Flat, nullptr, 0.5f, {128, 128, 128, 255}},
      {"flat, opaque", Case::Flat, nullptr, 1.0f, {0, 0, 0, 255}},
      {"flat, clear", Case::Flat, nullptr, 0.0f, white},
  };
  const int n = static_cast<int>(std::size(cases));
  for (int i = 0; i < n; ++i) {
    const Case& c = cases[i];
    const Vector3 at{-8.75f + 2.5f * i, 0.0f, 0.0f};
    if (c.kind == Case::Picture) {
      GameObject* go = GameObject::Create("Picture");
      go->transform()->SetPosition(at);
      go->transform()->SetLocalScale({0.5f, 0.5f, 1.0f});  // 4 x 4 texels at 1 per unit: 2 x 2
      auto* r = go->AddComponent<SpriteRenderer>();
      r->sprite = Sprite::Create(c.tex, 1.0f);
      r->color = Color(1, 1, 1, c.alpha);
    } else {
      MakeQuad("Square", at, {2.0f, 2.0f}, Color(0, 0, 0, c.alpha),
               c.tex ? Material::Create("Square", Color(1, 1, 1, c.alpha), c.tex) : nullptr);
    }
  }
  Step();
  for (int i = 0; i < n; ++i) {
    const int x = 100 + static_cast<int>((-8.75f + 2.5f * i) * 10.0f);
    EXPECT_TRUE(Near(Pixel(x, 100), cases[i].seen, 2))
        << cases[i].name << ": " << Str(Pixel(x, 100));
  }
}

// A picture drawn opaque that then takes clear texels blends from then on.
TEST_P(BatchingTest, APictureThatGainsClearTexelsBlends) {
  auto tex = Texture2D::Create(4, 4);
  tex->filterMode = FilterMode::Point;
  tex->Fill({0, 0, 255, 255});
  tex->Apply();
  MakeQuad("Square", {0, 0, 0}, {4.0f, 4.0f}, Color::white(),
           Material::Create("Square", Color::white(), tex));
  Step();
  ASSERT_TRUE(Near(Pixel(100, 100), Color32{0, 0, 255, 255})) << Str(Pixel(100, 100));
  tex->Fill({0, 0, 255, 0});
  tex->Apply();
  Step();
  EXPECT_TRUE(Near(Pixel(100, 100), Color32{255, 255, 255, 255}, 2)) << Str(Pixel(100, 100));
}

INSTANTIATE_TEST_SUITE_P(Drivers, BatchingTest, ::testing::Values("software", "opengl"),
                         [](const auto& info) { return info.param; });

}  // namespace
