#pragma once
// A label: UTF-8 text laid out in its object's rectangle, with line breaks,
// word wrapping, alignment, size (canvas units) and colour. Glyphs are drawn
// at the screen's own pixel size, so text stays sharp on any screen.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  enum class HorizontalWrap { Wrap, Overflow };

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
  float lineSpacing = 1.0f;

  Text() { color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1.0f); }

  // One laid-out line: a byte range of text and where it sits, in pixels
  // from the rectangle's lower left corner (y up, the line's top).
  struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float x = 0.0f;
    float top = 0.0f;
    int width = 0;
  };
  struct Layout {
    int pixelSize = 0;
    float lineHeight = 0.0f;
    float pixelsPerUnit = 1.0f;  // screen pixels per local unit
    std::vector<Line> lines;
  };
  // The lines as they would be drawn now (empty without the font).
  Layout ComputeLayout();

  // Where a caret before byte `index` of text stands on screen: the bottom
  // of the caret and its height in pixels. False without the font.
  bool CaretOnScreen(std::size_t index, Vector2& bottom, float& height);

  std::string TypeName() const override { return "Text"; }
  void DumpFields(nlohmann::json& out) const override;

 protected:
  void Populate(UiDrawContext& ctx, Vector2 offset, const Color& c) override;

 private:
  Vector2 ToScreen(float px, float py, const Layout& layout);
  Layout Lay(float scale, Vector2 size);

  // The last layout and what it was made for: labels rarely change, and
  // measuring every word every frame would be wasted.
  struct LayoutKey {
    std::string text;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrap wrap = HorizontalWrap::Wrap;
    float lineSpacing = 0.0f;
    float scale = 0.0f;
    Vector2 size;
    bool operator==(const LayoutKey& o) const {
      return text == o.text && fontSize == o.fontSize && alignment == o.alignment &&
             wrap == o.wrap && lineSpacing == o.lineSpacing && scale == o.scale &&
             size.x == o.size.x && size.y == o.size.y;
    }
  };
  LayoutKey cachedKey_;
  Layout cached_;
  bool haveCache_ = false;
};

}  // namespace platform
