#pragma once
// Builders for the usual interface objects, so that a scene lays out a
// control in one line: each makes the object with its RectTransform, its
// graphics and its children, placed by anchors (the anchors both at
// `anchor` unless a stretch is given), and returns the main component.
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace platform {

class Button;
class Canvas;
class Dropdown;
class GameObject;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Transform;

struct UiPlace {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 position{};  // anchored position
  Vector2 size{160.0f, 30.0f};
  Vector2 pivot{0.5f, 0.5f};
  // Set anchorMax apart from anchor to stretch with the parent.
  Vector2 anchorMax{-1.0f, -1.0f};
};

class UiFactory {
 public:
  static GameObject* CreateObject(const std::string& name, Transform* parent, const UiPlace& place);
  static Canvas* CreateCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
  static Image* CreateImage(const std::string& name, Transform* parent, const UiPlace& place,
                            Color color = Color::white());
  static Text* CreateText(const std::string& name, Transform* parent, const UiPlace& place,
                          const std::string& text, int fontSize = 28, Color color = Color::black());
  // An image with a button and a child "Text" carrying the label.
  static Button* CreateButton(const std::string& name, Transform* parent, const UiPlace& place,
                              const std::string& label, Color color = Color::white());
  // The same button, and its label, for a caller that changes the label later.
  struct LabelledButton {
    Button* button = nullptr;
    Text* label = nullptr;
  };
  static LabelledButton CreateLabelledButton(const std::string& name, Transform* parent,
                                             const UiPlace& place, const std::string& label,
                                             Color color = Color::white());
  // Children "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
  static Slider* CreateSlider(const std::string& name, Transform* parent, const UiPlace& place);
  // Children "Text" and "Placeholder".
  static InputField* CreateInputField(const std::string& name, Transform* parent,
                                      const UiPlace& place, const std::string& placeholder);
  // Child "Label" shows the chosen option.
  static Dropdown* CreateDropdown(const std::string& name, Transform* parent, const UiPlace& place,
                                  const std::vector<std::string>& options);
  // Children "Viewport" (clips) and "Viewport/Content" of contentSize.
  static ScrollRect* CreateScrollView(const std::string& name, Transform* parent,
                                      const UiPlace& place, Vector2 contentSize);
};

}  // namespace platform
