/*
 * Fits a root canvas to the screen and keeps each canvas registered with the UiSystem while it is
 * enabled. Awake does the first fit from the current screen size; FitToScreen takes the factor
 * from ScaleFactorFor, then sets centre, scale and size, writing only what differs. Nested
 * canvases are left as they are.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/application.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace platform {

bool Canvas::isRootCanvas() const {
  Transform* p = transform()->parent();
  return !p || !p->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Goes on to the top of the hierarchy, so the outermost canvas wins; with none above, it is this
  // one.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform* Canvas::rectTransform() {
  return RectTransform::Of(gameObject());
}

float Canvas::ScaleFactorFor(int width, int height) const {
  if (scaleMode == ScaleMode::ConstantPixelSize)
    return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
  // A factor of 1 keeps zero out of the logarithms below and out of FitToScreen's divisions.
  if (width <= 0 || height <= 0 || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
    return 1.0f;
  const float sw = static_cast<float>(width) / referenceResolution.x;
  const float sh = static_cast<float>(height) / referenceResolution.y;
  // A layout that holds on the reference screen holds on every screen: it
  // only ever gains room, never loses it.
  if (screenMatchMode == ScreenMatchMode::Expand) return std::fmin(sw, sh);
  // Blending in log space keeps a screen twice as wide and half as high at scale 1.
  const float m = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
  // With ratios 4 and 1 and a match of 0.5 the logs are 2 and 0, their blend is 1 and the factor
  // is 2; a plain average would give 2.5.
  const float lw = std::log2(sw);
  const float lh = std::log2(sh);
  return std::exp2(lw + (lh - lw) * m);
}

void Canvas::FitToScreen(int width, int height) {
  if (!isRootCanvas()) return;
  scaleFactor_ = ScaleFactorFor(width, height);
  RectTransform* rt = rectTransform();
  Transform* t = transform();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // In layout units: 1920 pixels at factor 2 are 960 units.
  const Vector2 size{w / scaleFactor_, h / scaleFactor_};
  const Vector3 centre{w * 0.5f, h * 0.5f, 0.0f};
  const Vector3 scale{scaleFactor_, scaleFactor_, scaleFactor_};
  if (!(t->position() == centre)) t->SetPosition(centre);
  if (!(t->lossyScale() == scale)) {
    Transform* p = t->parent();
    // The parent's scale is divided out so the world scale equals the factor; a zero axis counts
    // as 1 to avoid dividing by zero.
    const Vector3 ps = p ? p->lossyScale() : Vector3::one();
    t->SetLocalScale({scale.x / (ps.x != 0 ? ps.x : 1), scale.y / (ps.y != 0 ? ps.y : 1),
                      scale.z / (ps.z != 0 ? ps.z : 1)});
  }
  if (!(rt->sizeDelta() == size) || !(rt->anchorMin() == rt->anchorMax()) ||
      !(rt->pivot() == Vector2{0.5f, 0.5f})) {
    rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, rt->anchoredPosition(), size);
    // Place reuses the old anchored position under new anchors, so the centre is set again.
    t->SetPosition(centre);
  }
}

void Canvas::Awake() {
  RectTransform::Of(gameObject());
  if (gameObject()->layer == 0) gameObject()->layer = 5;  // the "UI" layer
  FitToScreen(Screen::width(), Screen::height());
}

void Canvas::OnEnable() {
  if (Engine* e = Engine::Current()) e->GetOrAddSystem<UiSystem>().Register(this);
}

void Canvas::OnDisable() {
  // Only looks the system up, so disabling never creates one.
  if (Engine* e = Engine::Current())
    if (auto* ui = e->GetSystem<UiSystem>()) ui->Unregister(this);
}

}  // namespace platform
