/*
 * Creates the shared background material on the first request and hands the same one to later
 * callers until a reset drops it.
 */
#include "content/background_material.h"

#include "content/pictures.h"
#include "platform/core/shared_state.h"

namespace game::BackgroundMaterial {
namespace {

std::shared_ptr<platform::Material>& Made() {
  static std::shared_ptr<platform::Material> material;
  return material;
}

// Registered during static initialisation. The reset releases only this reference, so holders of
// the old material keep it.
const bool kRegistered =
    platform::SharedState::Register("BackgroundMaterial", [] { Made().reset(); });

}  // namespace

std::shared_ptr<platform::Texture2D> DefaultPicture() {
  return Pictures::Texture("background");
}

std::shared_ptr<platform::Material> Shared() {
  std::shared_ptr<platform::Material>& material = Made();
  if (!material)
    material = platform::Material::Create("Background", platform::Color::white(), DefaultPicture());
  return material;
}

}  // namespace game::BackgroundMaterial
