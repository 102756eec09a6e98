#include "shell/play_on_canvas.h"

#include "platform/core/scene_check.h"
#include "platform/render/sprite.h"

namespace game {

void PlayOnCanvas::Start() {
  KRAYLO_REQUIRE(videoPlayer, "PlayOnCanvas: no video player");
  KRAYLO_REQUIRE(imageVideo, "PlayOnCanvas: no image to show the video on");
  StartRoutine(PlayVideo());
}

platform::Routine PlayOnCanvas::PlayVideo() {
  videoPlayer->Prepare();
  while (!videoPlayer->isPrepared()) {
    co_await platform::WaitEndOfFrame();
    if (!videoPlayer || !imageVideo) co_return;
  }
  imageVideo->sprite = platform::Sprite::Create(videoPlayer->texture());
  // The picture as the video draws it, not tinted by the waiting screen's colour.
  imageVideo->color = platform::Color::white();
  videoPlayer->Play();
}

}  // namespace game
