#pragma once
// Listeners for the drag events of one object. Kept apart from EventTrigger:
// an object with drag listeners takes the drag, so a plain press trigger
// inside a scroll view must not have them.
#include "platform/core/behaviour.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/ui_event.h"

namespace platform {

class DragTrigger : public Behaviour,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
 public:
  UiEvent<PointerEventData&> onBeginDrag;
  UiEvent<PointerEventData&> onDrag;
  UiEvent<PointerEventData&> onEndDrag;

  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
  std::string TypeName() const override { return "DragTrigger"; }
};

}  // namespace platform
