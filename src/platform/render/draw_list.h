#pragma once
// One frame's drawing, in the order it is drawn, as the renderers hand it to
// the device: triangle lists (flat or textured) and whole texture rectangles
// copied exactly (pictures). Coordinates are target pixels with y going down
// from the top, texture coordinates 0..1 with v going down, as the device draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/texture2d.h"

namespace platform {

struct DrawVertex {
  float x = 0.0f;
  float y = 0.0f;
  Color32 color;
  float u = 0.0f;
  float v = 0.0f;
};

struct DrawCommand {
  enum class Kind : std::uint8_t { Triangles, Picture };
  Kind kind = Kind::Triangles;
  std::shared_ptr<Texture2D> texture;  // none: flat colour
  // Triangles: a range of the list's vertices and of its indices; the indices
  // count from firstVertex.
  int firstVertex = 0;
  int vertexCount = 0;
  int firstIndex = 0;
  int indexCount = 0;
  // Picture: texture pixels (rows from the top of the texture) onto a target
  // rectangle, turned clockwise on screen about its centre, tinted.
  int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
  float dstX = 0.0f, dstY = 0.0f, dstW = 0.0f, dstH = 0.0f;
  double angle = 0.0;
  bool flipX = false;
  bool flipY = false;
  Color32 tint;
};

class DrawList {
 public:
  void Clear();
  // Room for vertexCount vertices drawn by the given indices (each counting
  // from the first of them); fill in the returned vertices. Runs with the same
  // texture join into one command.
  DrawVertex* AddTriangles(const std::shared_ptr<Texture2D>& texture, int vertexCount,
                           const int* indices, int indexCount);
  void AddPicture(const DrawCommand& picture);

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<DrawCommand> commands_;
};

}  // namespace platform
