#pragma once
// An orthographic camera: it looks along its +z, shows orthographicSize
// world units above and below its centre (the zoom), and fills the screen
// with its background colour before drawing. Camera::main() is the enabled
// camera on an object tagged "MainCamera".
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/camera_view.h"

namespace platform {

class Camera : public Behaviour {
 public:
  enum class ClearFlags { SolidColor, Nothing };

  float orthographicSize = 5.0f;  // half the visible height, world units
  Color backgroundColor{0.2f, 0.3f, 0.45f, 1.0f};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;  // cameras draw in ascending depth, later ones on top
  /// The picture is taken from this far off the camera's place, world units: a shake. The
  /// pointer still maps through the camera's own place, so a road drawn meanwhile stays steady.
  Vector3 shake;

  ~Camera() override;

  // The first enabled camera, in creation order, on an active object tagged
  // "MainCamera"; none when there is no such camera.
  static Camera* main();
  // Every enabled camera on an active object, in drawing order.
  static std::vector<Camera*> allCameras();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Screen pixels (origin bottom left) and back; z is the distance along the
  // view (a world point's z on the way in gives its depth on the way out).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector2 ScreenToWorldPoint(Vector2 screen) const {
    return Vector2(ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f)));
  }

  // World units per second the camera moved over the last frame, as the
  // renderer measured it at the end of that frame.
  Vector3 velocity() const { return velocity_; }

  // What the camera shows on a target of the given size.
  CameraView View(float targetWidth, float targetHeight) const;
  // The view from the camera's own place, without the shake: what the
  // pointer maps through.
  CameraView SteadyView() const;

  // Once a frame, from the renderer.
  void TrackVelocity(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  std::string TypeName() const override { return "Camera"; }
  void DumpFields(nlohmann::json& out) const override;

 private:
  void Unlist();

  Vector3 velocity_;
  Vector3 lastPosition_;
  bool tracked_ = false;
  bool listed_ = false;
};

}  // namespace platform
