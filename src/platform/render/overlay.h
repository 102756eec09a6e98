#pragma once
// The immediate layer drawn over everything else, last in the frame (the
// fader, the colour picker). Whatever is asked for during a frame is drawn
// at that frame's end and then forgotten, so a behaviour asks again every
// frame it wants to be seen. Rectangles are in screen pixels, origin bottom
// left; a lower depth is drawn later, on top (the fader uses -2).
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/rect.h"
#include "platform/render/texture2d.h"

namespace platform {

class DrawList;

class Overlay {
 public:
  // A rectangle of colour, blended by its alpha.
  static void DrawRect(const Rect& screenRect, const Color& color, int depth = 0);
  // A texture stretched over the rectangle, tinted and blended by alpha.
  static void DrawTexture(const Rect& screenRect, std::shared_ptr<Texture2D> texture,
                          const Color& tint = Color::white(), int depth = 0);

  // What was asked for in the current frame, in drawing order.
  struct Item {
    Rect rect;
    std::shared_ptr<Texture2D> texture;
    Color color;
    int depth = 0;
    int sequence = 0;
  };
  static std::vector<Item> ItemsThisFrame();
  // Appends this frame's items for a target of the given size.
  static void AppendTo(DrawList& out, int targetWidth, int targetHeight);
};

}  // namespace platform
