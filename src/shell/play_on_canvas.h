#pragma once
// Plays a video on an interface image: the player prepares its clip as the
// object begins to run, and once it is prepared the image shows the
// player's picture and the video starts. Until then the image keeps what
// the scene gave it (a dark screen, say).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/services/video_player.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"

namespace game {

class PlayOnCanvas : public platform::Behaviour {
 public:
  /// The image the video is shown on; scene data.
  platform::Ref<platform::Image> imageVideo;
  /// The player, its clip set by the scene; scene data.
  platform::Ref<platform::VideoPlayer> videoPlayer;

  void Start() override;
  std::string TypeName() const override { return "PlayOnCanvas"; }

 private:
  platform::Routine PlayVideo();
};

}  // namespace game
