/*
 * Moves a cover's opacity frame by frame and draws it over the whole screen. Other code starts a
 * fade by setting fadeState; Update shifts fadeBalance to match, copies it into the alpha of
 * fadeColor, and settles in InEnd or OutEnd once a bound is passed. LateUpdate then draws with the
 * alpha Update left.
 */
#include "shell/screen_fader.h"

#include <nlohmann/json.hpp>

#include "base/game_clock.h"
#include "platform/render/overlay.h"
#include "platform/services/application.h"
#include "platform/time/time.h"

namespace game {

namespace {
// Drawn on top of the rest of the immediate layer.
constexpr int kCoverDepth = -2;
}  // namespace

void ScreenFader::Awake() {
  colorTexture = platform::Texture2D::Create(1, 1);
  colorTexture->SetPixel(0, 0, fadeColor);
  colorTexture->Apply();
  // A fade starts from its opposite end so that it runs its full length; the other states keep the
  // balance they were given.
  if (fadeState == FadeState::In)
    fadeBalance = 0.0f;
  else if (fadeState == FadeState::Out)
    fadeBalance = 1.0f;
}

void ScreenFader::Update() {
  // Setting OutEnd here drops a fade under way, so it does not resume when the clock runs again.
  if (GameClock::Stopped()) {
    fadeBalance = 0.0f;
    fadeState = FadeState::OutEnd;
    fadeColor.a = 0.0f;
    return;
  }
  // The bounds catch up one frame after the balance crossed them.
  if (fadeBalance > 1.0f) {
    fadeBalance = 1.0f;
    fadeState = FadeState::InEnd;
    fadeColor.a = 1.0f;
    return;
  }
  if (fadeBalance < 0.0f) {
    fadeBalance = 0.0f;
    fadeState = FadeState::OutEnd;
    fadeColor.a = 0.0f;
    return;
  }
  // At speed 3, frames of 0.02 s add 0.06 each: 17 of them take the balance from 0 to 1.02, and
  // the next frame clamps it to 1.
  const float change = platform::Time::deltaTime() * fadeSpeed;
  switch (fadeState) {
    case FadeState::In:
      fadeBalance += change;
      break;
    case FadeState::Out:
      fadeBalance -= change;
      break;
    case FadeState::InEnd:
      fadeBalance = 1.0f;
      break;
    case FadeState::OutEnd:
      fadeBalance = 0.0f;
      break;
    case FadeState::Stop:
      break;
  }
  fadeColor.a = fadeBalance;
}

void ScreenFader::LateUpdate() {
  const platform::Rect screen(0.0f, 0.0f, static_cast<float>(platform::Screen::width()),
                              static_cast<float>(platform::Screen::height()));
  platform::Overlay::DrawTexture(screen, colorTexture, fadeColor, kCoverDepth);
}

void ScreenFader::DumpFields(nlohmann::json& out) const {
  out["fadeState"] = static_cast<std::int32_t>(fadeState);
  out["fadeBalance"] = fadeBalance;
}

}  // namespace game
