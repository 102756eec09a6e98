/*
 * Puts a dark image on the canvas and a looping player on an object of its own, then joins the two
 * through a `PlayOnCanvas` on the image.
 */
#include "scenes/intro_video.h"

#include "content/intro_clip.h"
#include "platform/core/game_object.h"
#include "shell/play_on_canvas.h"

namespace game {

using namespace platform;

IntroVideoParts IntroVideo(Transform& canvas, const UiPlace& place) {
  Image* image = UiFactory::CreateImage("Intro", &canvas, place, Color(0.05f, 0.05f, 0.08f, 1.0f));
  image->preserveAspect = true;
  // Presses pass through the picture to whatever lies under it.
  image->raycastTarget = false;
  auto* player = GameObject::Create("IntroPlayer")->AddComponent<VideoPlayer>();
  player->clip = IntroClip::Make();
  player->isLooping = true;
  auto* play = image->gameObject()->AddComponent<PlayOnCanvas>();
  play->imageVideo = image;
  play->videoPlayer = player;
  return {image, player};
}

}  // namespace game
