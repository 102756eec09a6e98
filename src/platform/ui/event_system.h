#pragma once
// Sends the pointer to the interface, once a frame at the interface moment:
// a ray at the pointer against the raycast targets, from the top of the
// drawing order down; press, release and click; a drag once the pointer has
// moved past a small threshold, then its moves and its end. Each event goes
// to the nearest object, from the hit one up through its parents, that has
// a handler for it. Input itself is left untouched; instead a press that
// lands on the interface is claimed, and whatever reads the pointer for the
// world asks about the claim. The event system also keeps the keyboard
// focus: typed text goes only to the focused input field.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

class Canvas;
class InputField;

class EventSystem {
 public:
  // The running engine's event system, if an interface exists.
  static EventSystem* current();

  // Pixels the pointer must move from the press before a drag begins.
  float pixelDragThreshold = 10.0f;

  // One frame: canvases from the bottom of the drawing order to the top.
  void Process(const std::vector<Canvas*>& canvases);

  // Interface objects under a screen point, topmost first (the graphic that
  // was hit; handlers are looked for from there up).
  std::vector<GameObject*> RaycastAll(Vector2 screen) const;
  GameObject* RaycastTop(Vector2 screen) const;
  // Whether the pointer is over a raycast target now (cast when asked: the
  // frame's own cast is skipped while the pointer rests).
  bool IsPointerOverGameObject() const { return RaycastTop(pointer_.position) != nullptr; }

  // The interface's claim on the pointer: set by a press that lands on a
  // raycast target (any control, or an open window's panel or shade) and
  // kept until the next press, so the moves and the release of that press
  // are the interface's too. The world's pointer readers leave such a press
  // alone; that is the only place that decides it.
  bool PressClaimed() const { return pressClaimed_; }

  const PointerEventData& pointer() const { return pointer_; }
  bool pointerHeld() const { return held_; }

  InputField* focusedField() const { return focused_.get(); }
  // A field had the keyboard when this frame's typing was handed out (also
  // when a key of this frame, Escape or Return, made it let go): the frame's
  // keys were the field's, and the game's own key bindings leave them alone.
  bool keyboardTaken() const { return keyboardTaken_; }
  // Moves the keyboard focus (none: no field has it).
  void SetFocus(InputField* field);

  // The nearest object from start up that has an active handler of type H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* start);
  // Calls fn on every active handler of type H on target; false if there was none.
  template <class H, class Fn>
  static bool Execute(GameObject* target, Fn&& fn);
  // Execute on GetEventHandler<H>(start); the object that handled it, or none.
  template <class H, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(start);
    return target && Execute<H>(target, fn) ? target : nullptr;
  }

 private:
  void Press(GameObject* hit);
  void Moves();
  void Release(GameObject* hit);
  void CancelGesture();

  std::vector<Canvas*> canvases_;
  PointerEventData pointer_;
  Vector2 lastPosition_;
  bool havePosition_ = false;
  bool held_ = false;
  bool pressClaimed_ = false;
  bool keyboardTaken_ = false;
  Ref<InputField> focused_;
};

namespace event_detail {
// Switched on, on an active object, not on its way out.
bool Listens(const Component* c);
}  // namespace event_detail

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
  for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (go->destroyMarked() || !go->activeInHierarchy()) continue;
    for (const auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && event_detail::Listens(c.get())) return go;
  }
  return nullptr;
}

template <class H, class Fn>
bool EventSystem::Execute(GameObject* target, Fn&& fn) {
  if (!target || target->destroyMarked() || !target->activeInHierarchy()) return false;
  // A handler may add, remove or destroy components: work from a snapshot.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components())
    if (dynamic_cast<H*>(c.get()) && event_detail::Listens(c.get())) handlers.push_back(c.get());
  bool any = false;
  for (const Ref<Component>& ref : handlers) {
    Component* c = ref.get();
    if (!c || !event_detail::Listens(c)) continue;
    fn(*dynamic_cast<H*>(c));
    any = true;
  }
  return any;
}

}  // namespace platform
