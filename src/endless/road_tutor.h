#pragma once
// The endless run's first-run hint: on the first run ever the car comes off
// the pad with no road ahead, so while it runs a line says that roads are
// drawn now, as it goes. It goes once a road has been drawn or the run is
// over, and never shows again once the store has seen an endless launch.
#include <cstddef>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game {

class Massive;

class RoadTutor : public platform::Behaviour {
 public:
  /// The hint, shown while a car runs until a road is drawn; set by the scene.
  platform::Ref<platform::GameObject> hint;
  /// The workshop whose launches and strokes it watches; set by the scene.
  platform::Ref<Massive> mas;

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "RoadTutor"; }

 private:
  // Strokes the workshop knew when the car set off: one more is a road.
  std::size_t strokesAtLaunch_ = 0;
  bool running_ = false;
};

}  // namespace game
