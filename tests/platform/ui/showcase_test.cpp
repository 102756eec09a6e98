// The widget showcase: laid out by anchors on two screen shapes, every
// widget answering the pointer through the command line's path lookup.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/widget_showcase.h"
#include "interface_hooks.h"
#include "platform/render/camera.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "script_hooks.h"
#include "ui_world.h"

namespace {

using namespace platform;

// Holds what both showcase tests share. The showcase builds its own canvas, so the inherited
// `canvas` pointer stays null and tests reach widgets by path from "Canvas".
class ShowcaseTest : public testing_support::UiWorld {
 protected:
  // Runs no frame itself, so callers step before they look anything up.
  void Build() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color(0.55f, 0.75f, 0.9f, 1.0f);
    game::BuildWidgetShowcase();
    app::InstallInterfaceHooks();
  }
  // Goes through the same lookup the command line uses. A path that isn't found fails the test
  // without stopping it, and the default point comes back in its place.
  Vector2 Centre(const std::string& path) {
    std::string error;
    auto p = app::ScriptHooks::Get().interfacePoint(path, error);
    EXPECT_TRUE(p.has_value()) << path << ": " << error;
    return p.value_or(Vector2{});
  }
  // Reads the rectangle from the object itself, not through the lookup. The path must name an
  // object with a RectTransform; a missing object fails the test and gives a default Rect.
  Rect ScreenRect(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<RectTransform>()->screenRect() : Rect{};
  }
  // Keeps a picture for a person to look at when KRAYLO_SHOTS names a folder.
  void Keep(const std::string& name) {
    const char* dir = std::getenv("KRAYLO_SHOTS");
    // Returning here keeps the renderer untouched when no folder is set. With one set, UseScreen
    // must have run first, since `render` is null until then.
    if (!dir) return;
    std::string error;
    EXPECT_TRUE(render->SaveScreenshot((std::filesystem::path(dir) / name).string(), error))
        << error;
  }
};

// Allows half a pixel over each edge, so fractions from canvas scaling don't fail a widget that
// sits flush.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}
// One separating side is enough, and touching counts as apart: a box ending at x = 300 clears one
// starting at 300.
bool Apart(const Rect& a, const Rect& b) {
  return a.xMax() <= b.xMin() || b.xMax() <= a.xMin() || a.yMax() <= b.yMin() ||
         b.yMax() <= a.yMin();
}

// The parameter is the screen width in pixels; the height stays 1080.
class ShowcaseLayoutTest : public ShowcaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShowcaseLayoutTest, WidgetsKeepToTheirAnchors) {
  const int width = GetParam();
  UseScreen(width, 1080);
  Build();
  Steps(3);
  const Rect screen{0, 0, static_cast<float>(width), 1080};
  // Margins are set in canvas units and measured in pixels, so each is multiplied by this factor.
  // At a factor of 1 and width 1920, the gauges would end at 1920 - 40 = 1880.
  const float s = GameObject::Find("Canvas")->GetComponent<Canvas>()->scaleFactor();
  const Rect controls = ScreenRect("Canvas/Controls"), gauges = ScreenRect("Canvas/Gauges");
  const Rect wheels = ScreenRect("Canvas/Wheels"), window = ScreenRect("Canvas/Window");
  const Rect launch = ScreenRect("Canvas/Launch");
  for (const Rect& r : {controls, gauges, wheels, window, launch}) EXPECT_TRUE(Inside(r, screen));
  // Left column on the left edge, right column on the right edge, launch in the top right corner.
  EXPECT_NEAR(controls.xMin(), 40 * s, 0.5f);
  EXPECT_NEAR(gauges.xMax(), width - 40 * s, 0.5f);
  EXPECT_NEAR(launch.xMax(), width - 40 * s, 0.5f);
  EXPECT_NEAR(launch.yMax(), 1080 - 40 * s, 0.5f);
  EXPECT_NEAR(wheels.yMin(), 30 * s, 0.5f);
  EXPECT_NEAR(window.center().x, width / 2.0f, 0.5f);
  EXPECT_TRUE(Apart(controls, window) && Apart(gauges, window) && Apart(controls, wheels) &&
              Apart(gauges, wheels));
  for (const char* child :
       {"Canvas/Controls/Play", "Canvas/Controls/Volume", "Canvas/Controls/Line width",
        "Canvas/Controls/Address", "Canvas/Controls/Paragraph"})
    EXPECT_TRUE(Inside(ScreenRect(child), controls)) << child;
  // The width in the name keeps one screen's picture from overwriting the other's.
  Keep("showcase-" + std::to_string(width) + "x1080.png");
}

// 1920 x 1080 is 16:9 and 1440 x 1080 is 4:3.
INSTANTIATE_TEST_SUITE_P(Screens, ShowcaseLayoutTest, ::testing::Values(1920, 1440));

TEST_F(ShowcaseTest, EveryWidgetWritesItsLogLineWhenUsedByPath) {
  Build();
  Step();
  Click(Centre("Canvas/Controls/Play"));
  EXPECT_TRUE(testing_support::LogContains("showcase: Play clicked"));
  // Centre still expects to find the locked button; it is the click that must leave no line.
  Click(Centre("Canvas/Controls/Locked"));
  EXPECT_FALSE(testing_support::LogContains("Locked clicked"));
  Click(Centre("Canvas/Launch"));
  EXPECT_TRUE(testing_support::LogContains("showcase: Launch clicked"));

  const Rect volume = ScreenRect("Canvas/Controls/Volume");
  // Five pixels inside the right edge still lands on the slider, yet must read as full to two
  // decimals.
  Click({volume.xMax() - 5, volume.center().y});
  EXPECT_TRUE(testing_support::LogContains("showcase: Volume 1.00"));

  Click(Centre("Canvas/Controls/Line width"));
  // The first click opens the list, which hangs directly under the canvas rather than under its
  // dropdown. The item's index, 2, is what gets logged.
  Click(Centre("Canvas/Dropdown List/Item 2: Thick line"));
  EXPECT_TRUE(testing_support::LogContains("showcase: Line width 2"));

  Click(Centre("Canvas/Controls/Address"));
  // The click before this gives the field focus, and the newline submits the text without
  // appearing in the logged value. Text runs no frame, hence the Step after it.
  ScriptedInput::Text("example.org/p.png\n");
  Step();
  EXPECT_TRUE(testing_support::LogContains("showcase: Address 'example.org/p.png'"));

  Click(Centre("Canvas/Gauges/Use ink"));
  EXPECT_TRUE(testing_support::LogContains("showcase: Ink 0.20"));

  const Vector2 strip = Centre("Canvas/Wheels");
  // Five moves of 40 pixels to the left, one a frame, then the release that ends the drag.
  Drag(strip, strip - Vector2{200, 0}, 5);
  EXPECT_TRUE(testing_support::LogContains("showcase: Wheels drag begun"));
  EXPECT_TRUE(testing_support::LogContains("showcase: Wheels drag ended"));

  std::string error;
  EXPECT_FALSE(app::ScriptHooks::Get().interfacePoint("Canvas/Nothing", error).has_value());
  EXPECT_EQ(error, "no interface object");
  // Hidden only now, because the Launch click above needs it active.
  GameObject::Find("Canvas/Launch")->SetActive(false);
  EXPECT_FALSE(app::ScriptHooks::Get().interfacePoint("Canvas/Launch", error).has_value())
      << "hidden objects cannot be clicked";
  EXPECT_FALSE(app::ScriptHooks::Get().interfacePoint("Main Camera", error).has_value())
      << "an object that is not on the interface";
}

}  // namespace
