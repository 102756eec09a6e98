#pragma once
// The picture behind a level: a quad of a repeating texture that goes where
// the view goes and grows with the zoom, so the map never shows bare sky at
// its edges however far the car drives or falls, or however far the player
// zooms out. It moves in whole tiles only, so the pattern stays where it is
// in the world while the quad is carried along under it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/renderer.h"

namespace game {

class Backdrop : public platform::Behaviour {
 public:
  /// World units one repeat of the texture covers, both ways.
  float tile = 10.0f;

  void Start() override;
  void LateUpdate() override;
  std::string TypeName() const override { return "Backdrop"; }

 private:
  void Cover();
  platform::Ref<platform::Renderer> renderer_;
};

}  // namespace game
