#pragma once
// The intro video on an interface image "Intro": its player "IntroPlayer"
// prepares the intro clip as the scene begins, and the image shows it
// once it is ready; until then the image is a dark screen.
#include "platform/core/transform.h"
#include "platform/services/video_player.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"

namespace game {

struct IntroVideoParts {
  platform::Image* image = nullptr;
  platform::VideoPlayer* player = nullptr;
};
IntroVideoParts IntroVideo(platform::Transform& canvas, const platform::UiPlace& place);

}  // namespace game
