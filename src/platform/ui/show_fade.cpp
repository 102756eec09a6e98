#include "platform/ui/show_fade.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"

namespace platform {

float ShowFade::shown() const {
  if (inSeconds <= 0.0f) return 1.0f;
  const float t = std::clamp(elapsed_ / inSeconds, 0.0f, 1.0f);
  const float left = 1.0f - t;
  return 1.0f - left * left * left;
}

float ShowFade::leaving() const {
  if (hiddenAt_ < 0.0 || outSeconds <= 0.0f || destroyMarked()) return 0.0f;
  const float t =
      static_cast<float>(Time::unscaledTime() - hiddenAt_) / std::max(outSeconds, 1e-6f);
  if (t >= 1.0f) return 0.0f;
  // It leaves at the alpha it had, so a window closed mid-fade does not flash.
  const float left = 1.0f - std::max(t, 0.0f);
  return left * left * (group_ ? group_->alpha : 1.0f);
}

void ShowFade::Awake() {
  group_ = gameObject()->AddComponent<CanvasGroup>();
}

void ShowFade::OnEnable() {
  elapsed_ = 0.0f;
  hiddenAt_ = -1.0;
  if (CanvasGroup* g = group_.get()) g->alpha = shown();
}

void ShowFade::OnDisable() {
  // Hidden before it was ever drawn (a window built closed): nothing to see go.
  hiddenAt_ = elapsed_ > 0.0f ? Time::unscaledTime() : -1.0;
}

void ShowFade::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  if (CanvasGroup* g = group_.get()) g->alpha = shown();
}

}  // namespace platform
