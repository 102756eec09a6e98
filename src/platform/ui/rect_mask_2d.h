#pragma once
// Cuts what its object's children draw to its own rectangle, and stops the
// pointer from reaching the parts that are cut away (a scroll view's window
// onto its content).
#include "platform/core/behaviour.h"

namespace platform {

class RectMask2D : public Behaviour {
 public:
  std::string TypeName() const override { return "RectMask2D"; }
};

}  // namespace platform
