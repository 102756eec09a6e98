#pragma once
// A text drawn in the game world (a sign over a level, a label on a piece),
// not on the canvas. Lines break at '\n' and line up on the side the anchor
// names; the anchor is the point of the text block that sits on the object's
// position. At character size 1, a font size of 10 makes letters one world
// unit high (the font's em), scaled further by the object's transform. The
// glyphs are drawn at the screen's own pixel size, so they stay sharp at any
// zoom.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/text.h"

namespace platform {

class TextMesh : public Renderer {
 public:
  std::string text;
  int fontSize = 14;
  Color color = Color::white();
  float characterSize = 1.0f;
  TextAnchor anchor = TextAnchor::UpperLeft;

  Bounds bounds() const override;
  bool hasSomethingToDraw() const override { return !text.empty(); }
  void Draw(const CameraView& view, DrawList& out) override;
  std::string TypeName() const override { return "TextMesh"; }
  void DumpFields(nlohmann::json& out) const override;

 private:
  // One line of the block at a given font pixel size, in pixels from the
  // anchor point (y up): its left edge and its top.
  struct Line {
    std::string run;
    float x = 0.0f;
    float top = 0.0f;
    int width = 0;
  };
  struct Block {
    std::vector<Line> lines;
    float width = 0.0f;
    float height = 0.0f;
    float left = 0.0f;  // of the whole block
    float top = 0.0f;
  };
  Block Lay(int pixelSize) const;
  // The font's em in local units.
  float emLocal() const { return static_cast<float>(fontSize) * characterSize * 0.1f; }
};

}  // namespace platform
