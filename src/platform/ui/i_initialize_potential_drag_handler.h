#pragma once
// The pointer went down on this drag handler: a drag may follow (a scroll view stops coasting
// here).
#include "platform/ui/pointer_event_data.h"

namespace platform {

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace platform
