/*
 * Raises the alpha of a CanvasGroup from 0 to 1 along a cubic curve, restarted by OnEnable and
 * advanced by Update on unscaled time.
 */
#include "platform/ui/fade_in.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/canvas_group.h"

namespace platform {

float FadeIn::shown() const {
  if (seconds <= 0.0f) return 1.0f;
  const float t = std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
  const float left = 1.0f - t;
  // Halfway through, left is 0.5 and the result is already 1 - 0.125 = 0.875.
  return 1.0f - left * left * left;
}

void FadeIn::Awake() {
  group_ = gameObject()->AddComponent<CanvasGroup>();
}

void FadeIn::OnEnable() {
  elapsed_ = 0.0f;
  if (CanvasGroup* g = group_.get()) g->alpha = shown();
}

void FadeIn::Update() {
  elapsed_ += Time::unscaledDeltaTime();
  if (CanvasGroup* g = group_.get()) g->alpha = shown();
}

}  // namespace platform
