#pragma once
// The mouse wheel turned while the pointer was over this object.
#include "platform/ui/pointer_event_data.h"

namespace platform {

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace platform
