/*
 * Builds a shared material from a name, tint and optional texture, leaving offset and tiling at
 * their defaults.
 */
#include "platform/render/material.h"

namespace platform {

std::shared_ptr<Material> Material::Create(std::string name, Color color,
                                           std::shared_ptr<Texture2D> texture) {
  auto m = std::make_shared<Material>(std::move(name));
  m->color = color;
  m->mainTexture = std::move(texture);
  return m;
}

}  // namespace platform
