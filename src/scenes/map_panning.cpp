#include "scenes/map_panning.h"

#include "base/names.h"
#include "content/pictures.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "scenes/placements.h"

namespace game {

using namespace platform;

namespace {
// Nearer an edge than any control stands at 1280 x 720, so a press on the
// tool bar or a pedal never pans.
constexpr int kEdgeBoundary = 16;
// World units a second: about a screen's width at the closest zoom in two seconds.
constexpr int kEdgeSpeed = 10;
// The knob is a little under half the pad.
constexpr float kKnobShare = 0.45f;
}  // namespace

MapPanningParts MapPanning(GameObject& camera, Transform& canvas) {
  Image* pad = UiFactory::CreateImage(Names::kJoystick, &canvas, Placements::kJoystick);
  pad->sprite = Pictures::Get("joystick_pad");
  const float knobSide = Placements::kJoystick.size.x * kKnobShare;
  Image* knob = UiFactory::CreateImage("Knob", pad->transform(), {.size = {knobSide, knobSide}});
  knob->sprite = Pictures::Get("joystick_knob");
  // Presses go through the knob to the pad.
  knob->raycastTarget = false;

  MapPanningParts parts;
  parts.joystick = pad->gameObject()->AddComponent<VirtualJoystick>();
  parts.move = camera.AddComponent<CameraMove>();
  parts.move->joystick = parts.joystick;
  parts.edges = camera.AddComponent<MoveCam>();
  parts.edges->Boundary = kEdgeBoundary;
  parts.edges->speed = kEdgeSpeed;
  return parts;
}

}  // namespace game
