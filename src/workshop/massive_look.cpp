#include <algorithm>

#include "base/game_clock.h"
#include "driving/smooth_camera.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/slider.h"
#include "workshop/level_bounds.h"
#include "workshop/massive.h"
#include "workshop/massive_parts.h"

// The look over the level and the ways back from it and from a run.
namespace game {

using massive_parts::OwnOrMainCamera;
using massive_parts::Show;
using platform::GameObject;
using platform::Vector3;

namespace {

// The look over the level: how far out it zooms and how hard it pushes.
constexpr float kLookZoom = 20.0f;
constexpr float kLookPush = 15.0f;
// Coming back, the view settles on the car a little wider than while
// driving, or at the workshop's own zoom when there is no car to go to.
constexpr float kLookBackAtCar = 15.0f;
constexpr float kWorkshopZoom = 5.0f;
// The cameras of play scenes hang this far in front of the world.
constexpr float kCameraDepth = -10.0f;
// The glide home starts at this speed and gains a unit every frame; the zoom
// closes half a unit a frame. It never takes longer than kLookFrames.
constexpr float kGlideSpeed = 20.0f;
constexpr float kZoomInPerFrame = 0.5f;
constexpr int kLookFrames = 400;
// Closer than this (squared) the camera is home.
constexpr float kHome = 1e-10f;
// The zoom never leaves this range (the zoom step's clamp).
constexpr float kClosestZoom = 5.0f;
constexpr float kFarthestZoom = 50.0f;
// The part of the screen the building controls leave clear while the level
// is looked over (fractions of its width and height from the bottom left):
// the tools and the gauge above, the buttons down the left side, the wheel
// strip and the launch button below, the zoom slider on the right. What the
// look frames stays inside it, this far in from its edges (world units).
constexpr float kClearLeft = 0.13f, kClearRight = 0.88f;
constexpr float kClearBottom = 0.25f, kClearTop = 0.78f;
constexpr float kFrameMargin = 1.5f;

// Where the camera goes and how far out it zooms to show what the level
// frames inside the clear part of the screen.
void Frame(platform::Camera& cam, const LevelBounds& level, float& zoom) {
  const float aspect = std::max(cam.aspect(), 0.1f);
  const platform::Vector3 at = level.transform()->position();
  const platform::Vector2 lo = level.lookMin - platform::Vector2(kFrameMargin, kFrameMargin);
  const platform::Vector2 hi = level.lookMax + platform::Vector2(kFrameMargin, kFrameMargin);
  const float wide = kClearRight - kClearLeft, high = kClearTop - kClearBottom;
  zoom = std::max({zoom, (hi.y - lo.y) / (2.0f * high), (hi.x - lo.x) / (2.0f * aspect * wide)});
  zoom = platform::Mathf::Clamp(zoom, kClosestZoom, kFarthestZoom);
  // The middle of the clear part lies off the screen's middle by this much.
  const float offX = ((kClearLeft + kClearRight) * 0.5f - 0.5f) * 2.0f * zoom * aspect;
  const float offY = ((kClearBottom + kClearTop) * 0.5f - 0.5f) * 2.0f * zoom;
  cam.transform()->SetPosition(
      {at.x + (lo.x + hi.x) * 0.5f - offX, at.y + (lo.y + hi.y) * 0.5f - offY, kCameraDepth});
}

}  // namespace

void Massive::SetFollow(bool on) {
  if (auto* follow = gameObject()->GetComponent<SmoothCamera>()) follow->SetEnabled(on);
}

void Massive::ResetZoomSlider() {
  // The slider sits on the zoom object or on its first child.
  if (!RepeatButton) return;
  auto* slider = RepeatButton->GetComponent<platform::Slider>();
  if (!slider && RepeatButton->transform()->childCount() > 0)
    slider = RepeatButton->transform()->GetChild(0)->gameObject()->GetComponent<platform::Slider>();
  if (slider) slider->SetValue(1.0f);
}

void Massive::LookLevel() {
  SetFollow(false);
  targetValue = kLookZoom;
  // A designed level is framed whole, from its start to its finish, clear of the controls.
  const LevelBounds* level = LevelBounds::current.get();
  platform::Camera* cam = OwnOrMainCamera(gameObject());
  if (level && level->framed && cam) Frame(*cam, *level, targetValue);
  speed = kLookPush;
  // The finish arrow takes this camera as its pivot here, once levels have one.
  isLook = true;
  play = true;
  // Presses now draw roads, as while driving.
  Show(Switch, false);
  Show(Switch_Edge, true);
  // Game time runs for the look, but the world holds still.
  time = true;
  platform::Physics2D::SetAutoSimulation(false);
}

void Massive::CancelLookLevel() {
  StartRoutine(LookLevelAnimation());
}

void Massive::ToggleLook() {
  if (isAnimation) return;
  if (isLook)
    CancelLookLevel();
  else
    LookLevel();
}

platform::Routine Massive::LookLevelAnimation() {
  Show(clr, false);
  Show(pl, false);
  isAnimation = true;

  platform::Transform* view = transform();
  // Held by handle: the routine outlives this frame, the camera might not.
  const platform::Ref<platform::Camera> cam = OwnOrMainCamera(gameObject());
  const float startTime = platform::Time::time();
  // Measured to home before a car may move it: the glide's pace follows how
  // far the camera is from where the scene began.
  const float journeyLength = Vector3::Distance(view->position(), defaultPos);
  float spedd = kGlideSpeed;

  ResetZoomSlider();

  float z = kWorkshopZoom;
  if (GameObject* car = SmoothCamera::target.get()) {
    const Vector3 at = car->transform()->position();
    defaultPos = Vector3(at.x, at.y, kCameraDepth);
    z = kLookBackAtCar;
  }
  smoothedValue = z;
  targetValue = z;
  int dontLoop = 0;

  auto zoom = [&cam] { return cam ? cam->orthographicSize : 0.0f; };
  while (((view->position() - defaultPos).sqrMagnitude() >= kHome || zoom() > targetValue) &&
         dontLoop < kLookFrames) {
    const float elapsed = platform::Time::time() - startTime;
    // With no way to cover the glide is done as soon as any time has passed;
    // at its very first moment there is no pace at all and the camera stays.
    bool glide = true;
    float t = 1.0f;
    if (journeyLength > 0.0f)
      t = platform::Mathf::Clamp(elapsed * spedd / journeyLength, 0.0f, 1.0f);
    else
      glide = elapsed > 0.0f;
    if (glide) {
      const Vector3 p = view->position();
      view->SetPosition(p + (defaultPos - p) * t);
    }
    spedd += 1.0f;
    if (cam) cam->orthographicSize = std::max(cam->orthographicSize - kZoomInPerFrame, targetValue);
    co_await platform::NextFrame();
    ++dontLoop;
  }
  view->SetPosition(defaultPos);

  isAnimation = false;
  isLook = false;
  time = false;
  play = false;

  Show(TwoCanvas, true);
  Show(clr, true);
  Show(Switch_Edge, false);
  SetFollow(true);
  platform::Physics2D::SetAutoSimulation(true);
  Show(pl, true);

  if (SmoothCamera::target) {
    // A car had been launched before the look: it drives on.
    Show(ps, true);
    Click();
  } else {
    Show(clr, true);
    Show(Switch, true);
  }
}

void Massive::Pause() {
  j = 0;
  time = false;
  GameClock::Apply();
  platform::Physics2D::SetAutoSimulation(true);
  if (endless) ResetZoomSlider();
  play = false;
  Destroy();
  Show(cancel, false);
}

platform::Routine Massive::WaitForAnimation() {
  targetValue = kWorkshopZoom;
  speed = -2.0f * smoothedValue;
  // The view cannot go past the zoom's range, so a target beyond it counts
  // as reached at the edge; otherwise the wait would never end.
  co_await platform::WaitUntil([] {
    return smoothedValue == platform::Mathf::Clamp(targetValue, kClosestZoom, kFarthestZoom);
  });
  time = false;
  GameClock::Apply();
  if (endless) ResetZoomSlider();
  play = false;
  platform::Physics2D::SetAutoSimulation(true);
  Destroy();
  Show(clr, true);
  Show(cancel, false);
}

void Massive::BackToWorkshop() {
  Pause();
  j = 0;
  CheckGame();
  Show(TwoCanvas, true);
  Show(clr, true);
  targetValue = kWorkshopZoom;
  smoothedValue = kWorkshopZoom;
  speed = 0.0f;
  // Game time all but stops while building, so the follow would take for
  // ever: the view goes to the car at once.
  if (Car) {
    const Vector3 at = Car->position();
    transform()->SetPosition({at.x, at.y, kCameraDepth});
  }
}

void Massive::StopRun() {
  StartRoutine(BackToBuilding());
}

platform::Routine Massive::BackToBuilding() {
  co_await WaitForAnimation();
  // As the return routine leaves it, the stopped car would keep pedals that
  // do nothing and no launch button: hand the building interface back.
  j = 0;
  CheckGame();
  Show(TwoCanvas, true);
}

}  // namespace game
