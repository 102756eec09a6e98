#pragma once
// The on-screen pad that pans the view. A finger on it pushes the knob
// towards where it points, within a third of the pad from its middle; the
// direction is what the panning reads. Let go, the knob comes back. The
// pens read the shared flag, so a finger on the pad never draws.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"
#include "platform/ui/i_drag_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/image.h"

namespace game {

class VirtualJoystick : public platform::Behaviour,
                        public platform::IPointerDownHandler,
                        public platform::IDragHandler,
                        public platform::IPointerUpHandler {
 public:
  /// The pad's picture, on the pad's own object; found at the first frame.
  platform::Ref<platform::Image> bgImg;
  /// The knob's picture: the next one under the pad's own; found at the first frame.
  platform::Ref<platform::Image> jsImg;
  /// Where the finger points from the pad's middle, x and y within -1..1 and
  /// length at most 1; zero while nothing holds the pad. Set by the pad.
  platform::Vector3 InputDirection;

  /// A panning pad is held, so the pen input draws nothing; false at program start.
  static bool isJoystick;

  void Start() override;
  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnDrag(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;
  // A pad that goes away while held never hears its release: it lets go then.
  void OnDisable() override;

  // The pad's direction, or the keyboard's axis while the pad points nowhere.
  float Horizontal() const;
  float Vertical() const;

  std::string TypeName() const override { return "VirtualJoystick"; }
  static void ResetShared();

 private:
  void Release();
  void PlaceKnob();

  bool held_ = false;
};

}  // namespace game
