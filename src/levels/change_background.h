#pragma once
// The background plane behind the play field, on the main camera: sized and
// tiled to the screen when the scene is made, its picture scrolled with the
// camera, and a custom picture from the web put on the shared background
// material. A custom picture stays for the rest of the run, in every scene.
#include <memory>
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
  std::shared_ptr<platform::Texture2D> tex;
  platform::Ref<platform::GameObject> background;
  std::shared_ptr<platform::Material> material;
  float xPos = 0.0f;
  float yPos = 0.0f;
  int del = 100;
  std::shared_ptr<platform::Texture2D> text;
  platform::Ref<platform::Camera> cam;
  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::GameObject> backWindow;
  platform::Ref<platform::GameObject> swipe;

  // True once a custom picture was applied in this run; survives scene loads.
  static bool backgroundChanged;
  static void ResetShared();

  void Awake() override;
  void Update() override;
  std::string TypeName() const override { return "ChangeBackground"; }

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
