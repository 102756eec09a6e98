// A link in the world opens its address when a press that began on its
// collider is let go, wherever the pointer is by then; a press that began
// off it opens nothing, even when let go over it.
#include <gtest/gtest.h>

#include <string>

#include "common/world.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/camera.h"
#include "platform/services/application.h"
#include "shell/open_url.h"

namespace {

using platform::ScriptedInput;
using platform::Vector2;

class OpenUrlLinkTest : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    platform::Screen::SetSize(800, 600);
    engine->AddSystem(std::make_unique<platform::InputSystem>());
    platform::GameObject* camera = platform::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<platform::Camera>();
    // A 2 x 2 link in the middle of the view.
    platform::GameObject* link = platform::GameObject::Create("Link");
    link->AddComponent<platform::BoxCollider2D>()->SetSize({2.0f, 2.0f});
    link->AddComponent<game::OpenURL>()->url = "https://example.com/link";
    Step();
  }
  void Gesture(Vector2 from, Vector2 to) {
    ScriptedInput::PointerDown(from);
    Step();
    ScriptedInput::PointerMove(to);
    Step();
    ScriptedInput::PointerUp();
    Step();
  }
  static bool Opened() {
    return testing_support::LogContains(
        "OpenURL: a headless run opens nothing: "
        "'https://example.com/link'");
  }
};

TEST_F(OpenUrlLinkTest, OpensOnTheReleaseOfAPressThatBeganOnIt) {
  const Vector2 on{400, 300}, off{50, 50};
  Gesture(off, on);
  EXPECT_FALSE(Opened()) << "began off the link";
  Gesture(on, off);
  EXPECT_TRUE(Opened()) << "began on the link, let go anywhere";
}

}  // namespace
