/*
 * Turns one frame of mouse state into calls on interface handlers. Process casts a ray when
 * something happened, then runs a gesture as a small state machine: Press picks the pressed and
 * dragged objects, Moves starts and feeds a drag, Release ends both and CancelGesture clears them.
 * These steps share pointer_, which the pointer handlers receive, so a field must be set before
 * the call that reads it. Scrolling and typing into the focused field follow the pointer events.
 */
#include "platform/ui/event_system.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/kind_cast.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/i_initialize_potential_drag_handler.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/i_scroll_handler.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

namespace event_detail {
bool Listens(const Component* c) {
  if (!c || c->destroyMarked() || !c->gameObject()->activeInHierarchy()) return false;
  // Components that are not behaviours have no enabled switch, so an active object is enough for
  // them.
  if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->enabled();
  return true;
}
}  // namespace event_detail

namespace {

// Depth first in drawing order; the last hit found is the topmost. It visits
// every object of the interface, so what the masks and groups above say
// comes down the walk rather than being asked of every parent again.
void Collect(GameObject* go, Vector2 p, bool insideMasks, bool parentBlocks,
             std::vector<GameObject*>& hits) {
  if (!go->activeInHierarchy() || go->destroyMarked()) return;
  const bool blocks = CanvasGroup::BlocksRaycastsBelow(go, parentBlocks);
  RectMask2D* mask = nullptr;
  RectTransform* rt = nullptr;
  bool graphics = false;
  for (const auto& c : go->components()) {
    if (!mask) mask = KindCast<RectMask2D>(c.get());
    if (!rt) rt = KindCast<RectTransform>(c.get());
    graphics = graphics || KindCast<Graphic>(c.get());
  }
  // The flag is a copy per call, so a mask that misses the point cuts off its own object and
  // everything below it, but not its siblings. A mask without a rectangle cuts nothing.
  if (mask && mask->enabled() && rt && !rt->ContainsScreenPoint(p)) insideMasks = false;
  if (graphics && insideMasks && blocks) {
    // A second pass, because a mask may sit after the graphic in the component list. One graphic
    // hit is enough to add the object, so it appears once.
    for (const auto& c : go->components()) {
      auto* g = KindCast<Graphic>(c.get());
      if (!g || !g->enabled() || !g->raycastTarget || g->destroyMarked()) continue;
      if (g->Raycast(p)) {
        hits.push_back(go);
        break;
      }
    }
  }
  const std::vector<Transform*>& children = go->transform()->children();
  for (std::size_t i = 0; i < children.size(); ++i)
    Collect(children[i]->gameObject(), p, insideMasks, blocks, hits);
}

}  // namespace

EventSystem* EventSystem::current() {
  Engine* e = Engine::Current();
  UiSystem* ui = e ? e->GetSystem<UiSystem>() : nullptr;
  return ui ? &ui->eventSystem() : nullptr;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<GameObject*> out;
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    Canvas* c = *it;
    if (!c || !c->isActiveAndEnabled()) continue;
    std::vector<GameObject*> hits;
    GameObject* root = c->gameObject();
    Transform* above = root->transform()->parent();
    // The walk starts at the canvas, so the groups above it are asked once here.
    Collect(root, screen, true,
            CanvasGroup::BlocksRaycastsAt(above ? above->gameObject() : nullptr), hits);
    // Canvases are taken top first, but each walk finds its hits bottom first: A drawn before B
    // gives B, A.
    out.insert(out.end(), hits.rbegin(), hits.rend());
  }
  return out;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) const {
  const std::vector<GameObject*> all = RaycastAll(screen);
  return all.empty() ? nullptr : all.front();
}

void EventSystem::SetFocus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  // Set before the callbacks, so a handler that moves the focus itself is not overwritten; the
  // check below then keeps field from being told it gained a focus it no longer has.
  focused_ = field;
  if (old) old->OnFocusLost();
  if (field && focused_.get() == field) field->OnFocusGained();
}

void EventSystem::Process(const std::vector<Canvas*>& canvases) {
  canvases_ = canvases;
  const Vector2 pos(Input::mousePosition());
  // Without an earlier position the first frame has no movement, yet it counts as moved so that a
  // first ray is cast.
  pointer_.delta = havePosition_ ? pos - lastPosition_ : Vector2{};
  pointer_.position = pos;
  const bool moved = !havePosition_ || pointer_.IsPointerMoving();
  lastPosition_ = pos;
  havePosition_ = true;

  // The ray walks the whole interface tree, so it is cast only in a frame
  // where something is done with its answer: the pointer moved, went down,
  // came up or scrolled. Over a resting pointer the last answer stands.
  const bool down = Input::GetMouseButtonDown(0);
  const bool up = Input::GetMouseButtonUp(0);
  const Vector2 wheel = Input::mouseScrollDelta();
  const bool scrolled = wheel.sqrMagnitude() > 0.0f;
  if (moved || down || up || scrolled) pointer_.pointerCurrentRaycast = RaycastTop(pos);
  GameObject* hit = pointer_.pointerCurrentRaycast.get();

  if (down) {
    pressClaimed_ = hit != nullptr;
    Press(hit);
  } else if (held_ && up) {
    Release(hit);
  } else if (held_) {
    Moves();
  }

  if (scrolled && hit) {
    pointer_.scrollDelta = wheel;
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(pointer_); });
    pointer_.scrollDelta = {};
  }

  keyboardTaken_ = false;
  if (InputField* f = focused_.get()) {
    // Set before typing is handed out, since the field may let go of the focus while handling it.
    keyboardTaken_ = true;
    if (!f->IsInteractable()) {
      SetFocus(nullptr);
    } else {
      f->ProcessTyping();
    }
  }
}

void EventSystem::Press(GameObject* hit) {
  held_ = true;
  PointerEventData& d = pointer_;
  d.pressPosition = d.position;
  d.delta = {};
  d.used = false;
  d.dragging = false;
  d.eligibleForClick = true;
  d.rawPointerPress = hit;

  // Pressing anywhere else takes the keyboard focus away from a field.
  InputField* field = hit ? hit->GetComponentInParent<InputField>() : nullptr;
  SetFocus(field && field->IsInteractable() ? field : nullptr);

  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // A control that only listens for clicks still has to be remembered, or Release could not click
  // it.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
  d.pointerPress = pressed;
  GameObject* drag = GetEventHandler<IDragHandler>(hit);
  d.pointerDrag = drag;
  if (drag)
    Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Moves() {
  PointerEventData& d = pointer_;
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    // Measured from the press, not from the last frame: 6 across and 8 down makes 10, which
    // reaches the default threshold.
    if ((d.position - d.pressPosition).magnitude() < pixelDragThreshold) return;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    d.dragging = true;
    // The drag takes the pointer away from a pressed control that is not the
    // one being dragged (a button inside a scroll view): it is released
    // without a click.
    if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != drag) {
      Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      d.eligibleForClick = false;
      d.pointerPress = nullptr;
      d.rawPointerPress = nullptr;
    }
  }
  // Read again, since the handlers just called could have cleared the dragged object.
  if (d.dragging && d.IsPointerMoving() && d.pointerDrag)
    Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(GameObject* hit) {
  PointerEventData& d = pointer_;
  d.pointerCurrentRaycast = hit;
  // A last move in the frame of the release still counts for the drag.
  if (d.IsPointerMoving()) Moves();
  if (GameObject* pressed = d.pointerPress.get()) {
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The click handler is looked up from the release point: letting go over a button's child
    // label still finds the button, while sliding off it finds another object or none, and no
    // click follows.
    if (d.eligibleForClick && GetEventHandler<IPointerClickHandler>(hit) == pressed)
      Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging && d.pointerDrag)
    Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  CancelGesture();
}

// Runs after the last handler call of a release, as it wipes the fields those handlers read.
// pressClaimed_ is left standing, so the claim outlasts the release.
void EventSystem::CancelGesture() {
  held_ = false;
  pointer_.pointerPress = nullptr;
  pointer_.rawPointerPress = nullptr;
  pointer_.pointerDrag = nullptr;
  pointer_.dragging = false;
  pointer_.eligibleForClick = false;
}

}  // namespace platform
