#pragma once
// A StrokeWorld with the workshop's interface around it: a canvas named
// "Canvas" with a wheel strip of the real strip entries, and the pointer
// helpers that drag an entry out over the world.
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_factory.h"
#include "scenes/wheel_templates.h"
#include "stroke/stroke_world.h"
#include "workshop/drag_handeler.h"
#include "workshop/snap_scrolling.h"

namespace testing_support {

class WorkshopWorld : public StrokeWorld {
 protected:
  // A strip of `entries` designs at the bottom centre, entries 120 across
  // with 20 between them.
  game::SnapScrolling* MakeStrip(int entries) {
    platform::Canvas* canvas = platform::UiFactory::CreateCanvas("Canvas");
    platform::ScrollRect* view = platform::UiFactory::CreateScrollView(
        "Strip", canvas->transform(), {{0.5f, 0}, {0, 90}, {420, 150}}, {120, 120});
    view->vertical = false;
    view->movementType = platform::ScrollRect::MovementType::Unrestricted;
    platform::RectTransform* content = view->content.get();
    content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    strip = content->gameObject()->AddComponent<game::SnapScrolling>();
    strip->panOffset = 20;
    strip->snapSpeed = 10.0f;
    strip->scaleOffset = 0.6f;
    strip->scaleSpeed = 10.0f;
    strip->scrollRect = view;
    const platform::Template wheel = game::WheelTemplates::Wheel();
    for (int d = 0; d < entries; ++d)
      strip->wheelsList.emplace_back(platform::Instantiate(
          game::WheelTemplates::StripEntry(d, d, wheel), content->transform()));
    strip->Load();
    strip->loaded = true;
    return strip;
  }

  platform::GameObject* Entry(int i) const {
    return strip->instPans[static_cast<std::size_t>(i)].get();
  }
  static platform::Vector2 CentreOf(platform::GameObject* ui) {
    return ui->GetComponent<platform::RectTransform>()->centerOnScreen();
  }

  // Presses entry i, drags it past the threshold and over `to` in the world.
  void BeginDragOut(int i, platform::Vector2 to) {
    const platform::Vector2 from = CentreOf(Entry(i));
    platform::ScriptedInput::PointerDown(from);
    Step();
    platform::ScriptedInput::PointerMove(from + platform::Vector2{0.0f, 40.0f});
    Step();
    platform::ScriptedInput::PointerMove(Screen(to));
    Step();
  }
  void Drop() {
    platform::ScriptedInput::PointerUp();
    Step();
  }
  // A whole drag of entry i to `to`, let go `hold` frames after arriving.
  void DragOut(int i, platform::Vector2 to, int hold = 0) {
    BeginDragOut(i, to);
    Steps(hold);
    Drop();
  }

  game::SnapScrolling* strip = nullptr;
};

}  // namespace testing_support
