#pragma once
// The pointer went up at the end of a drag that began on this object.
#include "platform/ui/pointer_event_data.h"

namespace platform {

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
