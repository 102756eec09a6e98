/*
 * Plays a clip by redrawing a texture as real time passes. Prepare() just notes when the clip will
 * be ready; Update() then creates the texture, draws the opening frame and, while playing, moves
 * time_ on. preparedClip_ ties that state to one clip, so after a swap the next Prepare() or
 * Update() drops it.
 */
#include "platform/services/video_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/time/time.h"

namespace platform {

void VideoPlayer::Prepare() {
  if (isPrepared() || (preparing_ && clip.get() == preparedClip_)) return;
  prepared_ = false;
  preparing_ = false;
  if (!clip || !clip->playable()) {
    Debug::LogWarning("VideoPlayer: no clip to prepare on " + gameObject()->name);
    return;
  }
  preparing_ = true;
  preparedClip_ = clip.get();
  readyAt_ = Time::realtimeAsDouble() + std::max(0.0f, prepareTime);
  time_ = 0.0;
}

void VideoPlayer::Play() {
  Prepare();
  if (preparing_ || isPrepared()) playing_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0.0;
}

void VideoPlayer::Update() {
  if (clip.get() != preparedClip_) {
    // Another clip: what was prepared belongs to the old one.
    preparing_ = prepared_ = playing_ = false;
    preparedClip_ = nullptr;
    return;
  }
  if (preparing_) {
    if (Time::realtimeAsDouble() < readyAt_) return;
    preparing_ = false;
    prepared_ = true;
    texture_ = Texture2D::Create(clip->width, clip->height);
    texture_->name = clip->name;
    texture_->wrapMode = TextureWrapMode::Clamp;
    // No frame has the number -1, so the DrawFrame() below is sure to draw.
    shownFrame_ = -1;
    DrawFrame();
    return;
  }
  if (!playing_ || !prepared_) return;
  time_ += Time::unscaledDeltaTime();
  if (time_ >= clip->length) {
    if (isLooping && clip->length > 0.0) {
      // Carries the overshoot into the next round: 2.5 seconds into a 2-second clip becomes 0.5.
      time_ = std::fmod(time_, clip->length);
    } else {
      time_ = clip->length;
      playing_ = false;
    }
  }
  DrawFrame();
}

void VideoPlayer::DrawFrame() {
  const long long frame = static_cast<long long>(std::floor(time_ * clip->frameRate));
  if (frame == shownFrame_) return;
  shownFrame_ = frame;
  clip->draw(*texture_, time_);
  texture_->Apply();
}

}  // namespace platform
