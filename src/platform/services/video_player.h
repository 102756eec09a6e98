#pragma once
// Our own video player for a desktop without a platform one. A clip is not
// a file to decode: it is the code that draws its frame for a moment of the
// clip. Prepare() stands in for opening and decoding the first frame, which
// takes `prepareTime` of real time; after that the player has its output
// picture, which Play() keeps redrawing. Videos run in real time, so an
// intro plays on while the game holds its own time still.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/render/texture2d.h"

namespace platform {

struct VideoClip {
  std::string name;
  // Pixels of a frame, each at least 1.
  int width = 0;
  int height = 0;
  // Seconds; a clip of no length is one still frame.
  double length = 0.0;
  // Frames a second: the picture is redrawn only when the frame changes.
  double frameRate = 30.0;
  // Draws the frame at `t` seconds into the clip over the whole picture.
  std::function<void(Texture2D& frame, double t)> draw;

  bool playable() const { return width > 0 && height > 0 && draw != nullptr; }
};

class VideoPlayer : public Behaviour {
 public:
  /// The clip it plays; scene data. Changing it unprepares the player.
  std::shared_ptr<const VideoClip> clip;
  /// Starts again from the beginning at the end of the clip; scene data.
  bool isLooping = false;
  /// Seconds of real time a Prepare takes before the first frame is there.
  float prepareTime = 0.25f;

  // Starts preparing the clip; a player without a playable clip never
  // prepares (logged). Asking again while preparing or prepared does nothing.
  void Prepare();
  bool isPrepared() const { return prepared_ && clip.get() == preparedClip_; }
  // Plays from where it is; prepares first if it has not been.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  double time() const { return time_; }
  // The picture the frames are drawn on: none until prepared.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  std::string TypeName() const override { return "VideoPlayer"; }
  void Update() override;

 private:
  void DrawFrame();
  bool preparing_ = false;
  bool prepared_ = false;
  bool playing_ = false;
  const VideoClip* preparedClip_ = nullptr;
  double readyAt_ = 0.0;
  double time_ = 0.0;
  long long shownFrame_ = -1;
  std::shared_ptr<Texture2D> texture_;
};

}  // namespace platform
