#pragma once
// The root of an interface tree drawn over the world. A root canvas covers
// the screen: it is scaled from its reference resolution to the screen, so
// that a layout made for 1920 x 1080 keeps its proportions on other screens
// (matchWidthOrHeight 0 follows the width, 1 the height, between the two a
// blend). Its children draw in sibling order, later ones on top; canvases
// draw in ascending sortingOrder.
#include "platform/core/behaviour.h"
#include "platform/math/vector.h"

namespace platform {

class RectTransform;

class Canvas : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920.0f, 1080.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;   // MatchWidthOrHeight
  float constantScaleFactor = 1.0f;  // ConstantPixelSize
  int sortingOrder = 0;

  // Screen pixels per canvas unit for the current screen.
  float scaleFactor() const { return scaleFactor_; }
  // A canvas inside another one is laid out by its parent like any rectangle.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform* rectTransform();

  // Fits a root canvas to a screen of width x height pixels.
  void FitToScreen(int width, int height);
  float ScaleFactorFor(int width, int height) const;

  std::string TypeName() const override { return "Canvas"; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace platform
