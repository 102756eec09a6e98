#pragma once
// How a renderer colours what it draws: a tint and a main texture with its
// offset and tiling (texture repeats per unit of the mesh's texture
// coordinates). A material is shared by every renderer that holds it; a
// renderer's material() makes it a copy of its own first.
#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/texture2d.h"

namespace platform {

class Material {
 public:
  Material() = default;
  explicit Material(std::string n) : name(std::move(n)) {}
  static std::shared_ptr<Material> Create(std::string name, Color color = Color::white(),
                                          std::shared_ptr<Texture2D> texture = nullptr);

  std::string name;
  Color color = Color::white();
  std::shared_ptr<Texture2D> mainTexture;
  Vector2 mainTextureOffset;
  Vector2 mainTextureScale = Vector2::one();  // tiling

  // Copies are plain values; the texture stays shared.
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;
};

}  // namespace platform
