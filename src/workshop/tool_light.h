#pragma once
// Lights a tool's icon while its workshop state is on: a warmer tint and a
// glow, whatever switched the state (a launch also leaves erase mode, and
// the end of the look ends the look).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace game {

class Massive;

class ToolLight : public platform::Behaviour {
 public:
  enum class State { kErasing, kLooking };

  /// The workshop whose state the icon shows; set by the scene.
  platform::Ref<Massive> mas;
  /// Which state lights it: the eraser's or the look's; set by the scene.
  State state = State::kErasing;

  static constexpr platform::Color kOn{1.0f, 0.8f, 0.25f, 1.0f};
  static constexpr platform::Color kGlow{1.0f, 0.85f, 0.1f, 1.0f};

  void Awake() override;
  void LateUpdate() override;
  std::string TypeName() const override { return "ToolLight"; }

  // Whether the icon shows its state as on.
  bool lit() const { return lit_; }

 private:
  void Show(bool on);
  bool lit_ = false;
};

}  // namespace game
