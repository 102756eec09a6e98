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
  static platform::Ref<platform::GameObject> itemBeingDragged;
  platform::Vector3 startPosition;
  platform::Ref<platform::Transform> startParent;
  platform::Ref<platform::RectTransform> canvas;
  platform::Template dropTemplate;
  bool draggeble = false;
  // Shared by every icon, and kept between drags and scenes.
  static platform::Vector2 scale;
  static platform::Vector2 startScaler;
  bool isWheel = true;
  // The entry's place in the strip, which a press on it jumps to.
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
