/*
 * Keeps the list of enabled cameras and turns a camera's transform and zoom into the CameraView
 * that maps between world and pixels. Cameras enter the list in OnEnable and leave it through
 * Unlist; main() and allCameras() filter it anew at each call, so activity and tags are judged at
 * that moment. View() adds the shake, while the two point conversions go through SteadyView(),
 * which takes it out again. Velocity comes from comparing positions between TrackVelocity calls.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/services/application.h"

namespace platform {
namespace {

// Enabled cameras; each removes itself when switched off or destroyed, so no
// entry outlives its camera.
std::vector<Camera*>& Listed() {
  static std::vector<Camera*> cameras;
  return cameras;
}

bool Usable(const Camera* c) {
  return c->gameObject() && c->gameObject()->activeInHierarchy() && !c->destroyMarked();
}

}  // namespace

Camera::~Camera() {
  Unlist();
}

void Camera::OnEnable() {
  if (!listed_) Listed().push_back(this);
  listed_ = true;
  // Forgets the old position, so a camera moved while switched off reports zero velocity on its
  // first tracked frame instead of a jump.
  tracked_ = false;
}

void Camera::OnDisable() {
  Unlist();
}

void Camera::Unlist() {
  // OnDisable and the destructor can both come here; the flag makes the second call do nothing.
  if (!listed_) return;
  std::erase(Listed(), this);
  listed_ = false;
}

// The lowest instance id wins, not the list order, because switching a camera off and on again
// moves it to the end of the list.
Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Listed())
    if (Usable(c) && c->gameObject()->CompareTag("MainCamera") &&
        (!best || c->GetInstanceID() < best->GetInstanceID()))
      best = c;
  return best;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Listed())
    if (Usable(c)) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    // Equal depths fall back to the instance id, as std::sort alone may leave ties in either
    // order.
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->GetInstanceID() < b->GetInstanceID();
  });
  return out;
}

int Camera::pixelWidth() const {
  return Screen::width();
}
int Camera::pixelHeight() const {
  return Screen::height();
}
float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

CameraView Camera::View(float targetWidth, float targetHeight) const {
  CameraView v;
  v.position = transform()->position() + shake;
  v.rotation = transform()->rotation();
  v.inverseRotation = Quaternion::Inverse(v.rotation);
  v.turned = !(v.rotation == Quaternion::identity());
  v.width = targetWidth;
  v.height = targetHeight;
  // A size of zero would divide by zero; the smallest view still shows something.
  const float size = std::max(orthographicSize, 1e-4f);
  // With a target 720 pixels high and a size of 5, ten units fill the height at 72 pixels each.
  v.pixelsPerUnit = targetHeight / (2.0f * size);
  v.nearClip = nearClipPlane;
  v.farClip = farClipPlane;
  return v;
}

CameraView Camera::SteadyView() const {
  CameraView v = View(static_cast<float>(pixelWidth()), static_cast<float>(pixelHeight()));
  v.position = transform()->position();
  return v;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const CameraView v = SteadyView();
  const Vector3 t = v.ToTarget(world);
  // ToTarget counts y down from the top, screen points count it up from the bottom.
  return {t.x, v.height - t.y, t.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const CameraView v = SteadyView();
  const Vector3 local((screen.x - v.width * 0.5f) / v.pixelsPerUnit,
                      (screen.y - v.height * 0.5f) / v.pixelsPerUnit, screen.z);
  return v.position + (v.turned ? v.rotation * local : local);
}

void Camera::TrackVelocity(float deltaTime) {
  const Vector3 p = transform()->position();
  velocity_ = tracked_ && deltaTime > 0.0f ? (p - lastPosition_) / deltaTime : Vector3::zero();
  lastPosition_ = p;
  tracked_ = true;
}

void Camera::DumpFields(nlohmann::json& out) const {
  out["camera"] = {{"orthographicSize", orthographicSize},
                   {"backgroundColor",
                    {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a}}};
}

}  // namespace platform
