#pragma once
// The pointer that went down on this object went up again, wherever it is now.
#include "platform/ui/pointer_event_data.h"

namespace platform {

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace platform
