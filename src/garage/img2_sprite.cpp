/*
 * Turns a picture file into a sprite: the file is checked, read whole into memory, decoded into a
 * texture and wrapped in a sprite that covers it. A step that fails ends in a null pointer, which
 * LoadNewSprite passes on. GaragePictures fills its textures itself and takes only WholeSprite and
 * the size limit from here.
 */
#include "garage/img2_sprite.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/debug.h"

namespace game {

using platform::Debug;

std::shared_ptr<platform::Texture2D> IMG2Sprite::LoadTexture(const std::string& FilePath) {
  std::error_code ec;
  // The error_code overloads report a failure instead of throwing; a missing file ends here
  // without a log line.
  if (!std::filesystem::is_regular_file(FilePath, ec)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(FilePath, ec);
  if (ec || size > kMaxFileBytes) {
    Debug::LogWarning("IMG2Sprite: " + FilePath + " is too large to be a picture; none is shown");
    return nullptr;
  }
  std::ifstream in(FilePath, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) {
    Debug::LogWarning("IMG2Sprite: " + FilePath + " could not be read; none is shown");
    return nullptr;
  }
  auto texture = platform::Texture2D::Create(2, 2);
  if (!texture->LoadImage(bytes)) {
    Debug::LogWarning("IMG2Sprite: " + FilePath + " is not a picture; none is shown");
    return nullptr;
  }
  return texture;
}

std::shared_ptr<platform::Sprite> IMG2Sprite::LoadNewSprite(const std::string& FilePath,
                                                            float PixelsPerUnit,
                                                            SpriteMeshType /*spriteType*/) {
  std::shared_ptr<platform::Texture2D> texture = LoadTexture(FilePath);
  if (!texture) return nullptr;
  return WholeSprite(std::move(texture), PixelsPerUnit);
}

std::shared_ptr<platform::Sprite> IMG2Sprite::WholeSprite(
    std::shared_ptr<platform::Texture2D> texture, float PixelsPerUnit) {
  // Measured before the call below: the move leaves texture null, and the order in which arguments
  // are evaluated is not fixed.
  const platform::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
  return platform::Sprite::Create(std::move(texture), whole, {0.0f, 0.0f}, PixelsPerUnit);
}

}  // namespace game
