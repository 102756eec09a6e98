#pragma once
// The intro video, drawn by our own code frame by frame: the game's name
// comes in over a sunny hill road while a little car rolls across.
#include <memory>

#include "platform/services/video_player.h"

namespace game {

class IntroClip {
 public:
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 270;
  static constexpr double kLength = 4.0;

  static std::shared_ptr<const platform::VideoClip> Make();
};

}  // namespace game
