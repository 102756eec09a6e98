// A video on an interface image: the image keeps its waiting screen until
// the player has prepared its clip, then shows the player's picture as the
// clip plays, in real time while the game is held still; a player without
// a clip never prepares. And the intro as a scene builds it.
#include "shell/play_on_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "base/game_clock.h"
#include "common/world.h"
#include "content/intro_clip.h"
#include "platform/core/game_object.h"
#include "platform/services/video_player.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "scenes/intro_video.h"

namespace {

using platform::Color;
using platform::GameObject;

constexpr float kPrepare = 0.5f;

// A clip of one colour that reddens over its second.
std::shared_ptr<const platform::VideoClip> Reddening() {
  auto clip = std::make_shared<platform::VideoClip>();
  clip->width = 4;
  clip->height = 3;
  clip->length = 1.0;
  clip->draw = [](platform::Texture2D& frame, double t) {
    frame.Fill(platform::Color32(static_cast<std::uint8_t>(std::lround(255 * t)), 0, 0, 255));
  };
  return clip;
}

class PlayOnCanvasTest : public testing_support::World {
 protected:
  void Build(std::shared_ptr<const platform::VideoClip> clip) {
    platform::Transform* canvas = platform::UiFactory::CreateCanvas("Canvas")->transform();
    image = platform::UiFactory::CreateImage("Screen", canvas, {}, Color::black());
    player = GameObject::Create("Player")->AddComponent<platform::VideoPlayer>();
    player->clip = std::move(clip);
    player->prepareTime = kPrepare;
    auto* play = image->gameObject()->AddComponent<game::PlayOnCanvas>();
    play->imageVideo = image;
    play->videoPlayer = player;
  }
  void Seconds(double s) { Steps(static_cast<int>(std::lround(s * 60.0))); }

  platform::Image* image = nullptr;
  platform::VideoPlayer* player = nullptr;
};

TEST_F(PlayOnCanvasTest, ShowsThePlayersPictureOncePreparedAndNotBefore) {
  platform::Time::SetTimeScale(game::GameClock::kStopped);
  Build(Reddening());
  Seconds(kPrepare - 0.1);
  EXPECT_FALSE(player->isPrepared());
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_EQ(image->color, Color::black()) << "the waiting screen";

  Seconds(0.2);
  ASSERT_TRUE(player->isPrepared());
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->texture(), player->texture());
  EXPECT_EQ(image->color, Color::white());
  EXPECT_TRUE(player->isPlaying());
  const int early = player->texture()->GetPixel32(1, 1).r;

  Seconds(0.5);
  EXPECT_GT(player->texture()->GetPixel32(1, 1).r, early + 80) << "frames follow real time";
  Seconds(1.0);
  EXPECT_FALSE(player->isPlaying()) << "a clip that does not loop ends";
  EXPECT_EQ(player->texture()->GetPixel32(1, 1).r, 255) << "on its last frame";
}

TEST_F(PlayOnCanvasTest, APlayerWithoutAClipNeverPrepares) {
  Build(nullptr);
  Seconds(2.0);
  EXPECT_FALSE(player->isPrepared());
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_TRUE(testing_support::LogContains("VideoPlayer: no clip to prepare"));
}

TEST_F(PlayOnCanvasTest, TheIntroRollsItsCarAcross) {
  platform::Transform* canvas = platform::UiFactory::CreateCanvas("Canvas")->transform();
  const game::IntroVideoParts intro = game::IntroVideo(*canvas, {.size = {960, 540}});
  Seconds(1.0);
  ASSERT_NE(intro.image->sprite, nullptr);
  const auto& frame = intro.image->sprite->texture();
  EXPECT_EQ(frame->width(), game::IntroClip::kWidth);
  EXPECT_EQ(frame->height(), game::IntroClip::kHeight);
  const std::vector<platform::Color32> first = frame->GetPixels32();
  Seconds(1.0);
  EXPECT_NE(frame->GetPixels32(), first) << "the car moves on";
  Seconds(game::IntroClip::kLength);
  EXPECT_TRUE(intro.player->isPlaying()) << "the intro loops";
}

}  // namespace

// Each frame of the intro is its time's alone: drawn over an earlier one it
// keeps no trace of where the car or the title was.
TEST(IntroClip, AFrameIsTheSameWhateverWasDrawnBefore) {
  const auto clip = game::IntroClip::Make();
  const auto fresh = [&](double t) {
    platform::Texture2D frame(clip->width, clip->height);
    clip->draw(frame, t);
    return frame.GetPixels32();
  };
  platform::Texture2D reused(clip->width, clip->height);
  // Far along, back near the start while the title drops, and forward a little.
  for (const double t : {3.9, 0.2, 0.9, 0.95, 2.4}) {
    SCOPED_TRACE(t);
    clip->draw(reused, t);
    EXPECT_TRUE(reused.GetPixels32() == fresh(t));
  }
  EXPECT_NE(fresh(0.2), fresh(2.4)) << "the car has moved";
}
