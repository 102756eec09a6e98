#pragma once
// The full-screen cover drawn over everything: it darkens the screen before a
// scene change and lightens it after. A paused game is never covered, so the
// player can always see the menu that paused it.
#include <cstdint>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/render/texture2d.h"

namespace game {

class ScreenFader : public platform::Behaviour {
 public:
  enum class FadeState : std::int32_t { In = 0, Out = 1, Stop = 2, InEnd = 3, OutEnd = 4 };

  /// The one-pixel picture drawn over the screen, made on creation.
  std::shared_ptr<platform::Texture2D> colorTexture;
  /// The cover's colour; its alpha follows fadeBalance each frame.
  platform::Color fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
  /// How much the cover hides, 0 (clear) to 1 (covered); run time.
  float fadeBalance = 0.0f;
  /// In covers the screen, Out uncovers it; set by the scene and the scene change.
  FadeState fadeState = FadeState::In;
  /// Change of fadeBalance per second of game time; every fader keeps this default.
  float fadeSpeed = 3.0f;

  void Awake() override;
  void Update() override;
  // The cover goes onto the immediate layer once the frame's work is done.
  void LateUpdate() override;
  void DumpFields(nlohmann::json& out) const override;
};

}  // namespace game
