// The interface claims every press that lands on a control or an open
// window: in the workshop, no such press draws a stroke, whichever window is
// open and whichever control is pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/names.h"
#include "base/shared_values.h"
#include "common/workshop_scene_world.h"
#include "platform/core/game_object.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/rect_transform.h"

namespace {

using platform::GameObject;
using platform::ScriptedInput;
using platform::Vector2;

class PressArbiterTest : public testing_support::WorkshopSceneWorld {
 protected:
  static std::size_t Strokes() {
    return GameObject::FindGameObjectsWithTag(game::Tags::kTrail).size();
  }
  static int LinesLogged() {
    int n = 0;
    for (const std::string& e : game::MassiveShared::eventLogger) n += e == "line" ? 1 : 0;
    return n;
  }
  // A press, a small drag and a release at a screen point.
  void PressAndDragAt(Vector2 at) {
    ScriptedInput::PointerDown(at);
    Step();
    ScriptedInput::PointerMove(at + Vector2{30.0f, 5.0f});
    Step();
    ScriptedInput::PointerUp();
    Step();
  }
  // The controls under `path` that answer a press or a click, active now.
  static std::vector<std::string> Controls(const std::string& path) {
    std::vector<std::string> out;
    auto note = [&out](GameObject* go) {
      if (std::find(out.begin(), out.end(), go->path()) == out.end()) out.push_back(go->path());
    };
    if (GameObject* root = GameObject::Find(path)) {
      for (auto* c : root->GetComponentsInChildren<platform::IPointerClickHandler>())
        note(dynamic_cast<platform::Component*>(c)->gameObject());
      for (auto* c : root->GetComponentsInChildren<platform::IPointerDownHandler>())
        note(dynamic_cast<platform::Component*>(c)->gameObject());
    }
    return out;
  }
  void ExpectNothingDrawn(const std::string& what) {
    EXPECT_EQ(Strokes(), 0u) << what;
    EXPECT_EQ(LinesLogged(), 0) << what;
  }
};

// A window, the presses that open it, and whether it shades the whole screen
// (the others are panels over the workshop, which draws around them).
struct Window {
  std::string path;
  std::vector<std::string> open;
  bool shaded = false;
};

TEST_F(PressArbiterTest, NoPressOnAnOpenWindowOrItsControlsDraws) {
  // A wheel on the car, so that "Save" opens its window instead of the error.
  DropWheelAt({1.5f, 0.0f});
  ASSERT_EQ(Strokes(), 0u);

  const std::vector<Window> windows{
      {"Canvas/col", {"Canvas/TwoCanvas/clr/Colors"}},
      {"Canvas/SaveWindow", {"Canvas/TwoCanvas/clr/Save"}, true},
      {"Canvas/GarageWindow", {"Canvas/TwoCanvas/clr/Garage"}, true},
      {"Canvas/PauseMenu", {"Canvas/Pause"}},
      {"Canvas/Dropdown List", {"Canvas/TwoCanvas/clr/Width"}},
      // Undo takes the wheel back, then has nothing left to undo: the error window.
      {"Canvas/error", {"Canvas/TwoCanvas/clr/Undo", "Canvas/TwoCanvas/clr/Undo"}}};
  auto open = [this](const Window& w) {
    for (const std::string& press : w.open) Click(press);
    Steps(30);  // the windows that grow open are whole after 0.3 s
  };

  for (const Window& w : windows) {
    open(w);
    GameObject* window = GameObject::Find(w.path);
    ASSERT_TRUE(window && window->activeInHierarchy()) << w.path;
    const std::vector<std::string> controls = Controls(w.path);
    EXPECT_FALSE(controls.empty()) << w.path;
    // Inside the window (at its middle, which may be a control); a shade
    // covers the corners too.
    PressAndDragAt(At(w.path));
    if (w.shaded) PressAndDragAt({30.0f, 30.0f});
    ExpectNothingDrawn(w.path + ", inside");

    for (const std::string& control : controls) {
      GameObject* go = GameObject::Find(w.path);
      if (!go || !go->activeInHierarchy()) open(w);
      if (!GameObject::Find(control)) continue;  // an entry the window rebuilt
      PressAndDragAt(At(control));
      ExpectNothingDrawn(control);
    }
    // Leave the window closed for the next one.
    if (GameObject* go = GameObject::Find(w.path); go && go->activeInHierarchy())
      go->SetActive(false);
    Step();
  }
}

TEST_F(PressArbiterTest, NoPressOnAToolOrTheStripDraws) {
  for (const std::string& control :
       {std::string("Canvas/TwoCanvas/clr/Undo"), std::string("Canvas/TwoCanvas/WheelStrip"),
        std::string("Canvas/TwoCanvas/RepeatButton/ZoomIn"),
        std::string("Canvas/TwoCanvas/RepeatButton/ZoomOut"),
        std::string("Canvas/TwoCanvas/pl/Launch")}) {
    PressAndDragAt(At(control));
    ExpectNothingDrawn(control);
    if (GameObject* error = GameObject::Find("Canvas/error")) error->SetActive(false);
  }
  // A press on the world still draws.
  StrokeThrough({{-2, 1}, {-1, 1}, {0, 1}});
  EXPECT_EQ(Strokes(), 1u);
}

}  // namespace
