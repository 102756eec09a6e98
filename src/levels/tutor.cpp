#include "levels/tutor.h"

#include <cmath>

#include "base/shared_values.h"
#include "base/stored_preferences.h"
#include "driving/smooth_camera.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/ui/animation.h"
#include "platform/ui/animation_state.h"
#include "workshop/massive.h"
#include "workshop/snap_scrolling.h"

namespace game {

namespace {

// The hint's clip runs through at once: it only places the pointing hand.
constexpr float kClipSpeed = 1500.0f;
// Fewer car strokes than this, and the hint asks for more of the car.
constexpr std::size_t kStrokesForLaunch = 5;

void Show(const platform::Ref<platform::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void PlayOn(const platform::Ref<platform::GameObject>& go, const char* clip) {
  if (!go) return;
  if (auto* anim = go->GetComponent<platform::Animation>()) anim->Play(clip);
}

}  // namespace

// A 1920 by 1080 screen gives about 1.78 and tutorial_fullhd; 2.17 passes both tests and gets
// tutorial_frameless.
const char* Tutor::ClipFor(float ratio) {
  if (ratio < 1.7f) return "tutorial_wide";
  if (ratio > 1.7f && ratio < 1.99f) return "tutorial_fullhd";
  return "tutorial_frameless";
}

void Tutor::Awake() {
  if (StoredPreferences::HasKey(StoredPreferences::kLevelTutorial))
    for (const auto& go : levelDrawTutorials) Show(go, false);
  if (StoredPreferences::HasKey(StoredPreferences::kEndlessTutorial))
    for (const auto& go : drawRoadTutorial) Show(go, false);
  if (StoredPreferences::HasKey(StoredPreferences::kTutorial)) {
    gameObject()->SetActive(false);
    Show(uiWheelsTutorial, false);
    Show(nextTutor, false);
  }
}

void Tutor::Update() {
  if (MassiveShared::play) gameObject()->SetActive(false);

  // One wheel is not enough: at 1 the wheel hint still plays, and strokes matter only from 2 on.
  if (SnapScrolling::putWheels > 1) {
    Show(uiWheelsTutorial, false);
    // An unset mas counts as no strokes. Four strokes still show nextTutor; the fifth hides it and
    // plays the launch animation.
    const std::size_t strokes = mas ? mas->trail.size() : 0;
    if (strokes < kStrokesForLaunch) {
      Show(nextTutor, true);
    } else {
      Show(nextTutor, false);
      PlayOn(play, "play");
    }
  } else {
    PlayWheelHint();
  }
}

void Tutor::PlayWheelHint() {
  Show(uiWheelsTutorial, true);
  if (!uiWheelsTutorial) return;
  auto* anim = uiWheelsTutorial->GetComponent<platform::Animation>();
  if (!anim) return;
  const char* clip = ClipFor(SmoothCamera::ratio);
  anim->Play(clip);
  if (platform::AnimationState* state = anim->State(clip)) state->speed = kClipSpeed;
}

void Tutor::LateUpdate() {
  // After the clip has placed the wheel hint for this frame.
  const bool wheelHint = uiWheelsTutorial && uiWheelsTutorial->activeSelf();
  // The body comes before the wheels: a wheel is dropped onto it.
  Show(bodyTutorial, wheelHint && (!mas || mas->trail.empty()));
  if (wheelHint) PointAtCar();
}

void Tutor::PointAtCar() {
  const platform::Camera* cam = platform::Camera::main();
  if (!cam || !mas || !mas->Car) return;
  // Interface objects are placed in screen pixels.
  const platform::Vector3 car = cam->WorldToScreenPoint(mas->Car->position());
  if (bodyTutorial) bodyTutorial->transform()->SetPosition({car.x, car.y, 0.0f});
  if (!wheelArrow) return;
  const platform::Vector3 from = wheelArrow->position();
  const float turn = std::atan2(car.y - from.y, car.x - from.x) * platform::Mathf::Rad2Deg;
  wheelArrow->SetRotation(platform::Quaternion::Euler(0.0f, 0.0f, turn));
}

}  // namespace game
