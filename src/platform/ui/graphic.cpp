/*
 * Works out a graphic's final colour from its own colour, the control's tint and the group fade,
 * then leaves the shape to the subclass's Populate.
 */
#include "platform/ui/graphic.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw_context.h"

namespace platform {

RectTransform* Graphic::rectTransform() {
  return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
  return gameObject()->GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
  RectTransform::Of(gameObject());
}

bool Graphic::Raycast(Vector2 screen) {
  return rectTransform()->ContainsScreenPoint(screen);
}

void Graphic::Draw(UiDrawContext& ctx, float groupAlpha) {
  Color c = color * tint_;
  c.a *= groupAlpha;
  // A fully transparent graphic returns here, so its outline is not drawn either.
  if (c.a <= 0.0f) return;
  // Outlines are drawn first so the graphic covers their middle. Each is four copies shifted
  // diagonally: a distance of (1, 1) at scale 2 moves them 2 pixels each way.
  for (Outline* o : gameObject()->GetComponents<Outline>()) {
    if (!o->enabled()) continue;
    Color oc = o->effectColor;
    oc.a *= groupAlpha * (o->useGraphicAlpha ? color.a * tint_.a : 1.0f);
    if (oc.a <= 0.0f) continue;
    // The distance is in canvas units, like the rest of the layout.
    const float s = std::fabs(transform()->lossyScale().x);
    const float dx = o->effectDistance.x * s, dy = o->effectDistance.y * s;
    const Vector2 offsets[4] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    for (const Vector2& off : offsets) Populate(ctx, off, oc);
  }
  Populate(ctx, {0, 0}, c);
}

}  // namespace platform
