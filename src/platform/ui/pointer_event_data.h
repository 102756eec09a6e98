#pragma once
// What the event system knows about the pointer when it calls a handler:
// where it is and has been (screen pixels, origin bottom left), which object
// it went down on and which one is being dragged.
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"

namespace platform {

class PointerEventData {
 public:
  Vector2 position;       // now
  Vector2 delta;          // since the previous frame
  Vector2 pressPosition;  // where the pointer went down
  Vector2 scrollDelta;    // wheel steps, for scroll handlers
  int button = 0;         // the pointer is the left button / first touch

  // The topmost interface object under the pointer (none over empty screen),
  // as of the pointer's last move, press, release or scroll.
  Ref<GameObject> pointerCurrentRaycast;
  // The object under the pointer when it went down, before looking for handlers.
  Ref<GameObject> rawPointerPress;
  // The object that took the press (nearest press handler, else click handler).
  Ref<GameObject> pointerPress;
  // The object that takes the drag (nearest drag handler).
  Ref<GameObject> pointerDrag;

  bool dragging = false;
  // Cleared once a drag takes the pointer away from the pressed object.
  bool eligibleForClick = false;
  // A handler may mark the event as used; the event system only reports it.
  bool used = false;
  void Use() { used = true; }

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace platform
