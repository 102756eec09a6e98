#pragma once
// How far one clip of an Animation has played, and how fast it plays.
#include <string>

#include "platform/ui/animation_clip.h"

namespace platform {

class AnimationState {
 public:
  std::string name;
  float time = 0.0f;   // seconds into the clip
  float speed = 1.0f;  // 2 plays twice as fast, a negative speed plays backwards
  WrapMode wrapMode = WrapMode::Once;

  float length() const { return clip.length(); }
  float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
  bool playing() const { return playing_; }

  AnimationClip clip;

 private:
  friend class Animation;
  bool playing_ = false;
};

}  // namespace platform
