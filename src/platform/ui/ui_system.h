#pragma once
// The interface's part of the frame. At the interface moment it fits every
// root canvas to the screen and lets the event system send the pointer's
// events; at the render moment it lays the canvases out again and draws
// them, bottom canvas first, each tree in sibling order, between the world
// and the overlay. The first canvas brings it into the engine.
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/render/draw_list.h"
#include "platform/ui/event_system.h"

namespace platform {

class Canvas;
class UiDrawContext;

class UiSystem : public EngineSystem {
 public:
  UiSystem();
  ~UiSystem() override;

  static UiSystem* Current();

  // After input (which polls first), before the renderer (which draws last).
  int order() const override { return 50; }
  void InterfaceEvents() override;
  void Render() override;

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  // Root canvases that draw, from the bottom of the drawing order to the top.
  std::vector<Canvas*> canvases() const;

  EventSystem& eventSystem() { return events_; }

  // Fits every root canvas to a screen of this size.
  void Layout(int width, int height);
  // Draws every canvas into the list (target pixels, y down).
  void Draw(DrawList& list, int width, int height);

 private:
  // `leaving`: go belongs to a window fading away after it was hidden; it
  // and what it holds are drawn by their own active flags alone.
  void DrawNode(GameObject* go, UiDrawContext& ctx, float alpha, bool leaving = false);

  std::vector<Ref<Canvas>> canvases_;
  EventSystem events_;
  // The renderer's layer calls back through this; cleared when this system
  // goes, so a renderer that outlives it draws nothing instead of dangling.
  std::shared_ptr<UiSystem*> self_;
  bool layerAdded_ = false;
};

}  // namespace platform
