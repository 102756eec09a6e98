#pragma once
// A World with the workshop scene (scene 5, or another play scene) loaded as the app loads it, on a
// 1280 x 720 screen with input, one frame in; and the pointer moves a player
// makes there, through the scripted pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/world.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "platform/ui/rect_transform.h"
#include "scenes/workshop_scene.h"

namespace testing_support {

class WorkshopSceneWorld : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(1280, 720);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    LoadPlayScene();
    Step();
  }
  // The endless run's workshop, unless a fixture builds another play scene.
  virtual void LoadPlayScene() { LoadScene(&game::BuildWorkshopScene, 5); }

  static platform::Vector2 Screen(platform::Vector2 world) {
    return platform::Vector2(
        platform::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f}));
  }
  // The pointer at the centre of an interface object, as a script's `down PATH`.
  static platform::Vector2 At(const std::string& path) {
    platform::GameObject* go = platform::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<platform::RectTransform>()->centerOnScreen() : platform::Vector2{};
  }
  // A press at the first point, a move a frame through the rest, a release.
  void StrokeThrough(const std::vector<platform::Vector2>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i == 0) {
        platform::ScriptedInput::PointerDown(Screen(points[i]));
      } else {
        platform::ScriptedInput::PointerMove(Screen(points[i]));
      }
      Step();
    }
    platform::ScriptedInput::PointerUp();
    Step();
  }
  // A press and a release on an interface object, a frame each.
  void Click(const std::string& path) {
    platform::ScriptedInput::PointerDown(At(path));
    Step();
    platform::ScriptedInput::PointerUp();
    Step();
  }
  // Drags the centred strip entry out and lets it go over `world`.
  void DropWheelAt(platform::Vector2 world) {
    const platform::Vector2 from = At("Canvas/TwoCanvas/WheelStrip/Viewport/Content/Wheel1");
    platform::ScriptedInput::PointerDown(from);
    Step();
    platform::ScriptedInput::PointerMove(from + platform::Vector2{0.0f, 40.0f});
    Step();
    platform::ScriptedInput::PointerMove(Screen(world));
    Step();
    platform::ScriptedInput::PointerUp();
    Step();
  }
};

}  // namespace testing_support
