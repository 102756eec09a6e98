#pragma once
// The pointer went down on this object (or a child without a handler of its own).
#include "platform/ui/pointer_event_data.h"

namespace platform {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace platform
