#pragma once
// The background plane behind the play field, on the main camera: sized and
// tiled to the screen when the scene is made, its picture scrolled with the
// camera, and a custom picture from the web put on the shared background
// material. A custom picture stays for the rest of the run, in every scene.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/texture2d.h"
#include "platform/time/routine.h"

namespace game {

class ChangeBackground : public platform::Behaviour {
 public:
  /// The picture downloaded last; none until one is applied. Run time.
  std::shared_ptr<platform::Texture2D> tex;
  /// The background plane, drawn by a mesh renderer; inactive until a custom picture is applied in
  /// this run. Set by the scene.
  platform::Ref<platform::GameObject> background;
  /// The background material every scene's plane shares; its main picture is what the player sees.
  /// Set by the scene.
  std::shared_ptr<platform::Material> material;
  /// Scroll so far across: the camera's velocities added frame by frame, world units per second
  /// summed; 0 in each scene.
  float xPos = 0.0f;
  /// Scroll so far up, as xPos; 0 in each scene.
  float yPos = 0.0f;
  /// What the scroll is divided by to give the picture offset, in picture repeats; scene data.
  int del = 100;
  /// The default background picture, put back by SetDefault; set by the scene.
  std::shared_ptr<platform::Texture2D> text;
  /// The camera this component sits on, taken when it is created.
  platform::Ref<platform::Camera> cam;
  /// The loading indicator, hidden once a picture is applied; set by the scene.
  platform::Ref<platform::GameObject> loading;
  /// The background-change window, closed once a picture is applied; set by the scene.
  platform::Ref<platform::GameObject> backWindow;
  /// The swipe object, shown again once a picture is applied; set by the scene.
  platform::Ref<platform::GameObject> swipe;

  /// True once a custom picture was applied in this run; survives scene loads. Run time.
  static bool backgroundChanged;
  static void ResetShared();

  void Awake() override;
  void Update() override;
  std::string TypeName() const override { return "ChangeBackground"; }
  void DumpFields(nlohmann::json& out) const override;

  void SetDefault();
  void SetBackground(const std::string& address);
  platform::Routine LoadBackground(std::string address);

  // The plane's side before the screen's shape: the zoom's double and a
  // bit, to the nearest whole unit (a tie to the even one).
  static float PlaneUnits(float orthographicSize);
  // The picture's repeats across and up for a screen of this shape.
  static platform::Vector2 Tiling(int screenWidth, int screenHeight);
};

}  // namespace game
