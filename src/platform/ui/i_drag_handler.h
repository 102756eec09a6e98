#pragma once
// Each frame the pointer moves during a drag that began on this object.
#include "platform/ui/pointer_event_data.h"

namespace platform {

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
