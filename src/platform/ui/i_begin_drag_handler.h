#pragma once
// The pointer moved past the drag threshold after going down on this object.
#include "platform/ui/pointer_event_data.h"

namespace platform {

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
