#pragma once
// Pictures read back from files: the garage's thumbnails. A missing,
// unreadable or damaged file gives no picture, and the caller shows none.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/sprite.h"
#include "platform/render/texture2d.h"

namespace game {

// How a picture's mesh hugs it. Our sprites are always drawn as their whole
// rectangle, so the choice is taken and kept for callers that name it.
enum class SpriteMeshType { FullRect, Tight };

class IMG2Sprite {
 public:
  // A picture of the whole file's image, pivot at its lower left corner,
  // or none.
  static std::shared_ptr<platform::Sprite> LoadNewSprite(
      const std::string& FilePath, float PixelsPerUnit = 100.0f,
      SpriteMeshType spriteType = SpriteMeshType::Tight);
  // A picture of the whole texture, pivot at its lower left corner.
  static std::shared_ptr<platform::Sprite> WholeSprite(std::shared_ptr<platform::Texture2D> texture,
                                                       float PixelsPerUnit);
  // The decoded PNG (or JPEG) of the file, or none.
  static std::shared_ptr<platform::Texture2D> LoadTexture(const std::string& FilePath);

  // A thumbnail is a few megabytes; a file far larger than any picture we
  // write is not read into memory at all.
  static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
};

}  // namespace game
