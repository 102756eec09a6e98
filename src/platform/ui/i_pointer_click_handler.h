#pragma once
// Down and up on the same object, without a drag taking the pointer away in between.
#include "platform/ui/pointer_event_data.h"

namespace platform {

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace platform
