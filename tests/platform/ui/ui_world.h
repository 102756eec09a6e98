#pragma once
// A World with input, a 1920 x 1080 screen and one canvas, plus pointer
// helpers that go through the scripted input as the player's mouse would.
#include <memory>
#include <string>

#include "common/offscreen.h"
#include "common/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/render_system.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"

namespace testing_support {

class UiWorld : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(1920, 1080);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
  }

  platform::Canvas* MakeCanvas(const std::string& name = "Canvas") {
    canvas = platform::UiFactory::CreateCanvas(name);
    return canvas;
  }
  platform::Transform* root() { return canvas->transform(); }

  // Anchored at the canvas centre: position and size in canvas units.
  static platform::UiPlace At(platform::Vector2 position, platform::Vector2 size) {
    return {{0.5f, 0.5f}, position, size};
  }

  void Down(platform::Vector2 p) {
    platform::ScriptedInput::PointerDown(p);
    Step();
  }
  void MoveTo(platform::Vector2 p) {
    platform::ScriptedInput::PointerMove(p);
    Step();
  }
  void Up() {
    platform::ScriptedInput::PointerUp();
    Step();
  }
  void Click(platform::Vector2 p) {
    Down(p);
    Up();
  }
  // Down at from, moves in equal steps (one a frame) to to, then up.
  void Drag(platform::Vector2 from, platform::Vector2 to, int steps, bool release = true) {
    Down(from);
    for (int i = 1; i <= steps; ++i)
      MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    if (release) Up();
  }

  // The offscreen software renderer, as the screenshots use.
  void UseScreen(int w, int h) {
    std::string error;
    render = AddOffscreenRenderer(*engine, w, h, error);
    ASSERT_TRUE(render) << error;
  }
  platform::Color32 Pixel(int x, int y) { return ReadPixel(*render, x, y); }

  platform::Canvas* canvas = nullptr;
  platform::RenderSystem* render = nullptr;
};

}  // namespace testing_support
