#pragma once
// A wheel icon of the strip. Dragged out over the scene and let go, it
// leaves a wheel joined to the car where it was dropped. The longer the
// drag lasts, the more the icon breathes in and out, and the wheel takes a
// quarter of the icon's size at the moment of the drop.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/math/vector.h"
#include "platform/time/routine.h"
#include "platform/ui/i_begin_drag_handler.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_end_drag_handler.h"
#include "platform/ui/rect_transform.h"

namespace game {

class DragHandeler : public platform::Behaviour,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler,
                     public platform::IEndDragHandler {
 public:
  /// The icon being dragged; none between drags.
  static platform::Ref<platform::GameObject> itemBeingDragged;
  /// Where the icon sat before the drag; it goes back there at the drop.
  platform::Vector3 startPosition;
  /// The icon's parent before the drag (the strip); it goes back at the drop.
  platform::Ref<platform::Transform> startParent;
  /// The interface root "Canvas" the icon is dragged over, found when it starts.
  platform::Ref<platform::RectTransform> canvas;
  /// What a drop makes (a wheel); set by the strip entry's template.
  platform::Template dropTemplate;
  /// The icon has taken its drag size for this drag; cleared at the drop.
  bool draggeble = false;
  /// A dropped wheel's scale, a quarter of the icon's pulsing scale; shared by every icon, kept
  /// between drags and scenes.
  static platform::Vector2 scale;
  /// The icon's pulsing scale while dragged; shared by every icon, kept between drags and scenes.
  static platform::Vector2 startScaler;
  /// A drop makes a wheel joined to the car, else a plain object; entries keep the default.
  bool isWheel = true;
  /// The entry's place in the strip, which a press on it jumps to; set by its template, the shop.
  int id = 0;

  void Start() override;
  void OnBeginDrag(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnEndDrag(platform::PointerEventData& eventData) override;
  std::string TypeName() const override { return "DragHandeler"; }

  platform::Routine Sizing();
  void InstantiateWheel();
  void InstantiateObject();

  static void ResetShared();

 private:
  void Apply(float i);
  void BlockHits(bool on);
  // The pointer is over an interface object tagged "RaycastBlock" (or inside one).
  bool OverInterfaceBlock() const;
  platform::Vector2 PointerWorld() const;

  platform::Vector2 pointer_;
};

}  // namespace game
