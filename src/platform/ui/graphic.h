#pragma once
// Something an interface object shows: a picture or a text. It fills its
// object's rectangle, is tinted by color, and, while raycastTarget is on,
// catches the pointer for the event system. Controls dim it (a disabled
// button) through a separate tint, so color stays what game code set.
#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {

class Canvas;
class RectTransform;
class UiDrawContext;

class Graphic : public Behaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform();
  Canvas* canvas() const;

  void SetTransitionTint(const Color& tint) { tint_ = tint; }
  const Color& transitionTint() const { return tint_; }

  // Whether the pointer at this screen point hits the graphic.
  virtual bool Raycast(Vector2 screen);

  // Draws the graphic and its outline, faded by the groups above it.
  void Draw(UiDrawContext& ctx, float groupAlpha);

  void Awake() override;

 protected:
  // Draws the graphic shifted by offset screen pixels in colour c.
  virtual void Populate(UiDrawContext& ctx, Vector2 offset, const Color& c) = 0;

 private:
  Color tint_ = Color::white();
};

}  // namespace platform
