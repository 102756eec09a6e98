#pragma once
// The line-width drop-down of the tool bar: the choice sets how wide (and,
// for car strokes, how deep) the strokes drawn from now on are.
#include "platform/core/behaviour.h"

namespace game {

class Depth : public platform::Behaviour {
 public:
  /// The drop-down's last value, read at start and at each change, even one that picks no width.
  int i = 0;

  // The drop-down's choice may have been set before the scene ran.
  void Start() override;

  // Bound to the drop-down on this object.
  void Change();
};

}  // namespace game
