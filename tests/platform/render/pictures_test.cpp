// The game's own pictures, and the showcase that shows them all.
#include "content/pictures.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app.h"
#include "common/placeholder_scene.h"
#include "common/world.h"
#include "platform/render/texture2d.h"

namespace {

using game::Pictures;
using platform::Color32;

// An empty fixture over World: the TEST_F cases below ask Pictures directly, while the showcase
// run at the end uses a plain TEST and goes through app::Run.
class PicturesTest : public testing_support::World {};

// Pixels of a picture that show (explosion frames fade), read from its place in the atlas.
int OpaqueCount(const platform::Sprite& s) {
  int n = 0;
  const auto& r = s.rect();
  // The rect gives the picture's place inside a larger texture, so x and y count from the rect's
  // corner and are shifted by r.x and r.y. Each comparison adds 0 or 1; an alpha of exactly 30
  // does not count.
  for (int y = 0; y < static_cast<int>(r.height); ++y)
    for (int x = 0; x < static_cast<int>(r.width); ++x)
      n += s.texture()->GetPixel32(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y).a > 30;
  return n;
}

TEST_F(PicturesTest, WheelDesignPIsThePictureNamedPPlusOne) {
  for (int p = 0; p < Pictures::kWheelDesigns; ++p) {
    auto s = Pictures::Wheel(p);
    ASSERT_TRUE(s) << p;
    EXPECT_EQ(s->name, std::to_string(p + 1));
    // This compares the pointers, not the pixels: both calls must hand back the very same Sprite
    // object.
    EXPECT_EQ(s, Pictures::Get(std::to_string(p + 1))) << "drawn once, then shared";
  }
  // Valid designs run from 0 to kWheelDesigns - 1; one step outside at either end gives null
  // rather than a wrapped or clamped design.
  EXPECT_FALSE(Pictures::Wheel(Pictures::kWheelDesigns));
  EXPECT_FALSE(Pictures::Wheel(-1));
}

TEST_F(PicturesTest, EveryNamedPictureIsDrawnRoundWithATransparentFrame) {
  // Everything the workshop, the levels and the shop show.
  const char* wanted[] = {"coin",
                          "bomb",
                          "saw",
                          "explosion_0",
                          "explosion_3",
                          "star_full",
                          "star_empty",
                          "finish_flag",
                          "arrow",
                          "background",
                          "icon_gas",
                          "icon_brake",
                          "icon_launch",
                          "icon_undo",
                          "icon_erase",
                          "icon_colors",
                          "icon_line_width",
                          "icon_zoom_in",
                          "icon_zoom_out",
                          "icon_look",
                          "icon_pause",
                          "icon_garage",
                          "icon_save",
                          "icon_shop",
                          "icon_restart",
                          "icon_menu",
                          "icon_sound_on",
                          "icon_sound_off",
                          "icon_lock",
                          "icon_levels",
                          "icon_missions",
                          "icon_rewards",
                          "icon_hint",
                          "icon_skip",
                          "icon_three_stars",
                          "video_mark"};
  for (const char* n : wanted) {
    auto s = Pictures::Get(n);
    ASSERT_TRUE(s) << n;
    // At least a sixteenth must show: in a 256 x 256 rect that is more than 4096 of 65536 pixels.
    EXPECT_GT(OpaqueCount(*s), s->rect().width * s->rect().height / 16) << n << " is nearly empty";
    if (std::string(n) == "background") continue;  // it fills its square and repeats
    const auto& r = s->rect();
    EXPECT_EQ(s->texture()->GetPixel32(static_cast<int>(r.x), static_cast<int>(r.y)).a, 0)
        << n << ": corners are clear, so neighbours in the atlas never show";
  }
  // An unknown name gives null and also leaves its name in the log, which the next check looks
  // for.
  EXPECT_FALSE(Pictures::Get("no such picture"));
  EXPECT_TRUE(testing_support::LogContains("no such picture"));
}

TEST_F(PicturesTest, WheelDesignsLookClearlyDifferent) {
  // Each pair differs in at least a tenth of the pixels.
  std::vector<std::shared_ptr<platform::Sprite>> wheels;
  for (int p = 0; p < Pictures::kWheelDesigns; ++p) wheels.push_back(Pictures::Wheel(p));
  // Starting b at a + 1 takes each pair once and never sets a design against itself.
  for (std::size_t a = 0; a < wheels.size(); ++a) {
    for (std::size_t b = a + 1; b < wheels.size(); ++b) {
      int differ = 0, total = 0;
      const auto& ra = wheels[a]->rect();
      const auto& rb = wheels[b]->rect();
      // Every second pixel each way is sampled, 128 x 128 = 16384 in all, so more than 1638 must
      // differ. The fixed 256 relies on each wheel's rect being at least that large; past it, the
      // reads would leave the picture's own place.
      for (int y = 0; y < 256; y += 2) {
        for (int x = 0; x < 256; x += 2, ++total) {
          const Color32 ca = wheels[a]->texture()->GetPixel32(static_cast<int>(ra.x) + x,
                                                              static_cast<int>(ra.y) + y);
          const Color32 cb = wheels[b]->texture()->GetPixel32(static_cast<int>(rb.x) + x,
                                                              static_cast<int>(rb.y) + y);
          // The three channel differences are summed: 20 + 20 + 20 = 60 still counts as alike, 21
          // + 20 + 20 = 61 as different. Alpha is left out here, unlike in Differing below.
          differ += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b) > 60;
        }
      }
      EXPECT_GT(differ, total / 10) << "designs " << a << " and " << b;
    }
  }
}

// Share of the pixels where two pictures of the same size clearly differ.
float Differing(const platform::Sprite& a, const platform::Sprite& b) {
  int differ = 0, total = 0;
  const auto& ra = a.rect();
  const auto& rb = b.rect();
  // The bounds come from a alone, so b must be at least as large, or the reads run outside b's
  // rect.
  for (int y = 0; y < static_cast<int>(ra.height); y += 2)
    for (int x = 0; x < static_cast<int>(ra.width); x += 2, ++total) {
      const Color32 ca =
          a.texture()->GetPixel32(static_cast<int>(ra.x) + x, static_cast<int>(ra.y) + y);
      const Color32 cb =
          b.texture()->GetPixel32(static_cast<int>(rb.x) + x, static_cast<int>(rb.y) + y);
      // Alpha is part of the sum, so a clear pixel against an opaque one counts as different even
      // when their colours are equal.
      differ += std::abs(ca.r - cb.r) + std::abs(ca.g - cb.g) + std::abs(ca.b - cb.b) +
                    std::abs(ca.a - cb.a) >
                60;
    }
  // An empty rect would make this 0 / 0, which is not a number, and the callers' "greater than
  // 0.1" checks would then fail.
  return static_cast<float>(differ) / static_cast<float>(total);
}

TEST_F(PicturesTest, PlayButtonsAreTellableApartAndThoseAVideoPaysForCarryThePlayMark) {
  struct Case {
    const char* name;
    bool video;
  };
  const Case buttons[] = {{"icon_missions", false},
                          {"icon_rewards", false},
                          {"icon_hint", true},
                          {"icon_skip", true},
                          {"icon_three_stars", true}};
  // What they stand beside: the tool bar, the shop, the launch and the finish panel's icons.
  const char* neighbours[] = {"icon_undo",   "icon_colors", "icon_erase",   "icon_line_width",
                              "icon_look",   "icon_save",   "icon_garage",  "icon_shop",
                              "icon_launch", "icon_pause",  "icon_restart", "icon_lock"};
  for (const Case& c : buttons) {
    auto s = Pictures::Get(c.name);
    ASSERT_TRUE(s) << c.name;
    for (const Case& other : buttons) {
      // Comparing names by alphabet takes each pair once and skips the button itself: icon_hint is
      // set against icon_skip, but icon_skip not against icon_hint.
      if (std::string(other.name) > c.name) {
        EXPECT_GT(Differing(*s, *Pictures::Get(other.name)), 0.1f) << c.name << " " << other.name;
      }
    }
    // Get's result is dereferenced directly here, so a name added to neighbours must be one that
    // Pictures knows; those listed are also in the wanted list above, which is checked for null.
    for (const char* other : neighbours)
      EXPECT_GT(Differing(*s, *Pictures::Get(other)), 0.1f) << c.name << " " << other;
    // The mark's red disc on the lower right, beside its white play sign.
    const auto& r = s->rect();
    // The offset is in pixels from the rect's corner, with y counted upwards, so it is tied to the
    // size and layout of the drawn icon. Moving or scaling the mark means changing it too.
    const Color32 mark =
        s->texture()->GetPixel32(static_cast<int>(r.x) + 103, static_cast<int>(r.y) + 39);
    // Low green and blue are needed as well as high red, since a white pixel is also high in red.
    const bool red = mark.r > 200 && mark.g < 60 && mark.b < 70;
    // Checked both ways: the two buttons without a video must not show red at this spot.
    EXPECT_EQ(red, c.video) << c.name << (c.video ? " lacks" : " carries") << " the play mark";
  }
}

TEST_F(PicturesTest, BackgroundRepeatsWithoutASeam) {
  auto t = Pictures::Texture("background");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->wrapMode, platform::TextureWrapMode::Repeat);
  // Opposite edges match closely, as neighbouring tiles meet there.
  int worst = 0;
  // One index walks the rows of the left and right edges and the columns of the bottom and top
  // ones, so the texture has to be square.
  for (int i = 0; i < t->width(); ++i) {
    const Color32 l = t->GetPixel32(0, i), r = t->GetPixel32(t->width() - 1, i);
    const Color32 b = t->GetPixel32(i, 0), u = t->GetPixel32(i, t->height() - 1);
    // Keeps the largest single difference found, in red between left and right and in green
    // between bottom and top. One bad pixel is enough to fail, however well the rest match.
    worst = std::max({worst, std::abs(l.r - r.r), std::abs(b.g - u.g)});
  }
  EXPECT_LT(worst, 24);
}

TEST(ShowcaseRun, OneScreenshotShowsTheShowcase) {
  namespace fs = std::filesystem;
  // The process id gives each running test program a directory of its own, so two at once do not
  // overwrite each other's screenshot.
  const fs::path dir =
      fs::temp_directory_path() / ("kraylo-showcase-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path shot = dir / "shot.png";
  // The scene has to be registered before the run, because its number is passed on the command
  // line.
  const int scene = game::RegisterPlaceholderScene();
  ASSERT_EQ(app::Run({"--headless", "--render", "--scene", std::to_string(scene), "--frames", "30",
                      "--data-dir", (dir / "data").string(), "--screenshot", shot.string()}),
            0);
  std::ifstream in(shot, std::ios::binary);
  // The extra parentheses round the first iterator keep this line from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::Texture2D t(1, 1);
  ASSERT_TRUE(t.LoadImage(bytes));
  EXPECT_EQ(t.width(), 1280);
  EXPECT_EQ(t.height(), 720);
  // A busy picture: many different colours, and the camera's background at a corner.
  std::set<std::uint32_t> colours;
  // A step of 7 samples 183 columns by 103 rows, 18849 pixels, of which more than 300 must be
  // distinct colours.
  for (int y = 0; y < 720; y += 7)
    for (int x = 0; x < 1280; x += 7) {
      const Color32 c = t.GetPixel32(x, y);
      // Packs red, green and blue into one number, so (1, 2, 3) becomes 0x010203; alpha plays no
      // part.
      colours.insert(static_cast<std::uint32_t>(c.r) << 16 | c.g << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 300u);
  // The match is exact, so nothing in the scene may cover or tint this pixel near the corner.
  EXPECT_EQ(t.GetPixel32(2, 2), Color32(platform::Color(0.55f, 0.75f, 0.9f)));
  fs::remove_all(dir);
}

}  // namespace
