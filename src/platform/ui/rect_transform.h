#pragma once
// The rectangle of an interface object, laid out inside its parent's
// rectangle. The anchors are fractions of the parent's rectangle (min and max
// equal: a point; apart: the rectangle stretches with the parent), the pivot
// is the point of this rectangle that sits at the anchored position, and
// sizeDelta is what the rectangle adds to the anchors' span.
//
// The object's Transform stays the truth for placement: the local position is
// the pivot's place in the parent's space, so behaviours that move interface
// objects with the Transform (an icon that follows the pointer) see the same
// thing as the layout. When the parent's rectangle changes, every child keeps
// its anchored position. Under a screen canvas, world units are screen pixels
// (origin bottom left, y up).
#include <nlohmann/json_fwd.hpp>

#include "platform/core/component.h"
#include "platform/math/vector.h"
#include "platform/render/rect.h"

namespace platform {

class GameObject;

class RectTransform : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // The object's RectTransform, added if it has none yet.
  static RectTransform* Of(GameObject* go);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 p);
  void SetSizeDelta(Vector2 s);

  // The pivot's position relative to the anchors' reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  // In local space, relative to the pivot.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Sets sizeDelta so that the rectangle has this size along the axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetSize(Vector2 size);

  // One call for the usual set-up of a control.
  void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta,
             Vector2 pivot = {0.5f, 0.5f});

  // Corners in world space (screen pixels under a screen canvas): bottom
  // left, top left, top right, bottom right.
  void GetWorldCorners(Vector3 out[4]) const;
  // The screen rectangle the corners span.
  Rect screenRect() const;
  // The local point (relative to the pivot) under a screen point; false when
  // the rectangle is squashed to nothing (scale zero).
  bool ScreenPointToLocalPoint(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;
  Vector2 centerOnScreen() const { return screenRect().center(); }

  RectTransform* parentRect() const;

  std::string TypeName() const override { return "RectTransform"; }
  void Awake() override;
  void OnTransformParentChanged() override;
  void DumpFields(nlohmann::json& out) const override;

  // The parent's rectangle changed: keep the anchored position, and pass it on.
  void ParentRectChanged();

 private:
  Vector2 AnchorReference() const;
  void Remember();
  void ChildrenFollow();
  template <class Fn>
  void KeepingAnchoredPosition(Fn&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // The anchors' reference point that the current local position was laid
  // out against; a parent that changes shifts the position by the difference.
  Vector2 laidOutAgainst_;
  bool remembered_ = false;
};

}  // namespace platform
