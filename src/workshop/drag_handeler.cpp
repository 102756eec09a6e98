/*
 * Turns the drag of an icon into a placed copy of dropTemplate. The begin callback remembers the
 * icon's place and starts the size cycle, the drag callback keeps the icon under the pointer, and
 * the end callback puts it back and places the copy. The cycle runs beside them as a routine and
 * reaches them through two statics: startScaler sizes the icon, scale the copy.
 */
#include "workshop/drag_handeler.h"

#include <charconv>

#include "base/names.h"
#include "platform/core/debug.h"
#include "platform/core/scene_check.h"
#include "platform/core/shared_state.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "workshop/id.h"
#include "workshop/massive.h"
#include "workshop/snap_scrolling.h"

namespace game {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

platform::Ref<GameObject> DragHandeler::itemBeingDragged;
// Until a cycle has first run, a wheel gets this size and not a quarter of startScaler, which
// would be 0.185.
Vector2 DragHandeler::scale{0.2263432f, 0.2263432f};
Vector2 DragHandeler::startScaler{0.74f, 0.74f};

namespace {

// The size cycle: a rest, a slow swell, a pause at full size, a slow shrink.
constexpr float kRest = 2.5f;
constexpr float kHold = 1.0f;
constexpr float kSmallest = 0.74f;
constexpr float kLargest = 2.0f;
constexpr float kShrunk = 0.3f;
// Added once per frame, so the pace follows the frame rate: the swell from 0.74 to 2.0 takes about
// 180 frames, the shrink to 0.3 about 243.
constexpr float kStep = 0.007f;
// The wheel is a quarter of the icon it came from.
constexpr float kWheelShare = 0.25f;
// An icon at rest after its first drag.
constexpr float kRestingScale = 0.8f;
// A dropped plain object is this many wheel sizes across.
constexpr float kObjectShare = 5.0f;

const bool kRegistered =
    platform::SharedState::Register("DragHandeler", &DragHandeler::ResetShared);

Massive* Workshop() {
  platform::Camera* cam = platform::Camera::main();
  return cam ? cam->gameObject()->GetComponent<Massive>() : nullptr;
}

// A flat object keeps depth 1: only x and y say how big it is.
Vector3 Flat(Vector2 s) {
  return {s.x, s.y, 1.0f};
}

}  // namespace

// These values repeat the initialisers above; change both together, or a reset gives other sizes
// than a fresh start.
void DragHandeler::ResetShared() {
  itemBeingDragged = nullptr;
  scale = {0.2263432f, 0.2263432f};
  startScaler = {0.74f, 0.74f};
}

void DragHandeler::Start() {
  GameObject* go = GameObject::Find(Names::kCanvas);
  canvas = go ? go->GetComponent<platform::RectTransform>() : nullptr;
  KRAYLO_EXPECT(canvas, "DragHandeler: no Canvas to drag the icon over");
}

void DragHandeler::OnBeginDrag(platform::PointerEventData& eventData) {
  pointer_ = eventData.position;
  if (SnapScrolling::instance) SnapScrolling::instance->SetEnabled(false);

  // The last drag left the icon at its resting scale, so it returns to the size the cycle last
  // reached.
  if (!draggeble) {
    transform()->SetLocalScale(Flat(startScaler));
    draggeble = true;
  }

  itemBeingDragged = gameObject();
  // Both are taken before OnDrag moves the icon onto the canvas; OnEndDrag needs them to put it
  // back.
  startPosition = transform()->position();
  startParent = transform()->parent();

  // The drop must reach what lies under the icon, not the icon itself.
  BlockHits(false);

  StartRoutine(Sizing());
}

void DragHandeler::OnDrag(platform::PointerEventData& eventData) {
  pointer_ = eventData.position;
  transform()->SetLocalScale(Flat(startScaler));
  transform()->SetPosition({pointer_.x, pointer_.y, 0.0f});
  // On top of everything on the canvas, out of the strip's clipping.
  if (canvas && transform()->parent() != canvas->transform()) {
    transform()->SetParent(canvas->transform(), true);
  }
  transform()->SetAsLastSibling();
}

void DragHandeler::OnEndDrag(platform::PointerEventData& eventData) {
  pointer_ = eventData.position;
  // Asked while the icon still lets the pointer through to what lies under it.
  const bool overBlock = OverInterfaceBlock();
  // Only the icon changes here; the copy is sized from the static scale, which this leaves alone.
  transform()->SetLocalScale({kRestingScale, kRestingScale, 1.0f});
  BlockHits(true);
  itemBeingDragged = nullptr;

  // If the old parent has been destroyed meanwhile, the icon stays on the canvas.
  if (canvas && transform()->parent() == canvas->transform() && startParent)
    transform()->SetParent(startParent.get(), true);

  const Vector2 w = PointerWorld();
  platform::Collider2D* hit = platform::Physics2D::OverlapPoint(w);
  const bool refused = overBlock || (hit && hit->gameObject()->tag == Tags::kRaycastBlock);
  // A refusal stops only wheels; a plain object is placed wherever it is let go.
  if (isWheel && !refused) InstantiateWheel();
  if (!isWheel) InstantiateObject();

  transform()->SetPosition(startPosition);
  draggeble = false;

  // Every drag counts for undo, even a refused one.
  Massive::eventLogger.emplace_back("wheel");

  if (SnapScrolling::instance) {
    SnapScrolling::instance->SetEnabled(true);
    SnapScrolling::putWheels += 1;
  }

  // Ends the size cycle; both statics keep the values of its last step.
  StopAllRoutines();
}

platform::Routine DragHandeler::Sizing() {
  // Real time, because the workshop holds the game's time scale at its stopped value while the car
  // is built.
  co_await platform::WaitRealtime(kRest);

  float i = kSmallest;
  Apply(i);
  for (;;) {
    co_await platform::NextFrame();
    i += kStep;
    if (!(i < kLargest)) break;
    Apply(i);
  }

  // The pause holds the last step below 2.0; exactly 2.0 is applied only once it is over.
  co_await platform::WaitRealtime(kHold);

  i = kLargest;
  Apply(i);
  for (;;) {
    co_await platform::NextFrame();
    i -= kStep;
    if (!(i > kShrunk)) break;
    Apply(i);
  }
  // Each pass starts the next, so the cycle repeats until OnEndDrag stops it.
  StartRoutine(Sizing());
}

void DragHandeler::Apply(float i) {
  transform()->SetLocalScale({i, i, 1.0f});
  const Vector3 s = transform()->localScale();
  startScaler = {s.x, s.y};
  // With i at 2.0 the wheel gets scale 0.5; near the low end, 0.3, about 0.075.
  scale = {kWheelShare * i, kWheelShare * i};
}

bool DragHandeler::OverInterfaceBlock() const {
  const platform::EventSystem* events = platform::EventSystem::current();
  GameObject* top = events ? events->RaycastTop(pointer_) : nullptr;
  // Only the topmost hit counts, together with its parents up to the root.
  for (platform::Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
    if (t->gameObject()->tag == Tags::kRaycastBlock) return true;
  return false;
}

void DragHandeler::BlockHits(bool on) {
  auto* group = gameObject()->GetComponent<platform::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<platform::CanvasGroup>();
  group->blocksRaycasts = on;
}

Vector2 DragHandeler::PointerWorld() const {
  platform::Camera* cam = platform::Camera::main();
  if (!cam) return pointer_;
  return Vector2(cam->ScreenToWorldPoint({pointer_.x, pointer_.y, 0.0f}));
}

void DragHandeler::InstantiateWheel() {
  const Vector2 w = PointerWorld();
  GameObject* wheel =
      platform::Instantiate(dropTemplate, {w.x, w.y, 0.0f}, platform::Quaternion::identity());
  if (!wheel) return;
  wheel->transform()->SetLocalScale(Flat(scale));

  auto* image = gameObject()->GetComponent<platform::Image>();
  std::shared_ptr<platform::Sprite> picture = image ? image->sprite : nullptr;
  if (auto* r = wheel->GetComponent<platform::SpriteRenderer>()) r->sprite = picture;
  if (auto* design = wheel->GetComponent<Id>()) {
    const std::string name = picture ? picture->name : std::string();
    int value = 0;
    // The whole name must be a number: "12" gives 12, while "12b" or an empty name leaves the
    // template's id in place.
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (ec == std::errc() && end == name.data() + name.size()) {
      design->id = value;
    } else {
      // The wheel still rolls; it is only saved as the free design.
      platform::Debug::LogError("DragHandeler: wheel picture \"" + name +
                                "\" is not a design number");
    }
  }

  GameObject* car = GameObject::Find(Names::kCar);
  auto* body = car ? car->GetComponent<platform::Rigidbody2D>() : nullptr;
  auto* joint = wheel->GetComponent<platform::WheelJoint2D>();
  KRAYLO_EXPECT(body && joint, "DragHandeler: a wheel needs a \"Car\" with a rigid body to join");
  if (body && joint) {
    const Vector2 b = body->position();
    joint->SetConnectedBody(body);
    // The anchor is a plain offset that ignores the car's rotation and scale: a drop at (3, 1)
    // with the body at (1, 2) gives (2, -1).
    joint->SetConnectedAnchor({w.x - b.x, w.y - b.y});
  }

  // Listed even if no joint could be set up, since launch and undo work from this list.
  if (Massive* mas = Workshop()) mas->wheels.emplace_back(wheel);
}

void DragHandeler::InstantiateObject() {
  const Vector2 w = PointerWorld();
  GameObject* go =
      platform::Instantiate(dropTemplate, {w.x, w.y, 0.0f}, platform::Quaternion::identity());
  if (!go) return;
  const Vector3 s = go->transform()->localScale();
  // The template's own proportions count here: scale 1 dropped at 0.2 gives 1 * 0.2 * 5 = 1.0.
  go->transform()->SetLocalScale(
      {s.x * scale.x * kObjectShare, s.y * scale.y * kObjectShare, 1.0f});
}

}  // namespace game
