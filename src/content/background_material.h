#pragma once
// The one background material of a run: every play scene's background plane
// draws with it, so a picture the player puts on it is there in the next
// scene too. Made on first use with the drawn default picture.
#include <memory>

#include "platform/render/material.h"
#include "platform/render/texture2d.h"

namespace game::BackgroundMaterial {

std::shared_ptr<platform::Material> Shared();
// The drawn picture the material starts with and goes back to.
std::shared_ptr<platform::Texture2D> DefaultPicture();

}  // namespace game::BackgroundMaterial
