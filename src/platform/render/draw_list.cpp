/*
 * Collects a frame's geometry into shared vertex and index arrays, with commands marking the
 * ranges to draw. Only the last command can be extended, so drawing order is kept.
 */
#include "platform/render/draw_list.h"

namespace platform {

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

DrawVertex* DrawList::AddTriangles(const std::shared_ptr<Texture2D>& texture, int vertexCount,
                                   const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return nullptr;
  DrawCommand* cmd = commands_.empty() ? nullptr : &commands_.back();
  if (!cmd || cmd->kind != DrawCommand::Kind::Triangles || cmd->texture != texture) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Triangles;
    c.texture = texture;
    c.firstVertex = static_cast<int>(vertices_.size());
    c.firstIndex = static_cast<int>(indices_.size());
    commands_.push_back(std::move(c));
    cmd = &commands_.back();
  }
  // Indices count from the command's first vertex: a second quad joining a run of 4 vertices turns
  // 0, 1, 2 into 4, 5, 6.
  const int base = cmd->vertexCount;
  const std::size_t at = indices_.size();
  indices_.resize(at + static_cast<std::size_t>(indexCount));
  int* to = indices_.data() + at;
  for (int i = 0; i < indexCount; ++i) to[i] = base + indices[i];
  cmd->vertexCount += vertexCount;
  cmd->indexCount += indexCount;
  const std::size_t first = vertices_.size();
  vertices_.resize(first + vertexCount);
  // Fill this in before the next AddTriangles call, which may move the array.
  return &vertices_[first];
}

void DrawList::AddPicture(const DrawCommand& picture) {
  commands_.push_back(picture);
  commands_.back().kind = DrawCommand::Kind::Picture;
}

}  // namespace platform
