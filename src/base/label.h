#pragma once
// Writes the words a label shows, whichever kind of label the object
// carries: an interface text or a text in the world.
#include <string>

#include "platform/core/game_object.h"

namespace game {

// False when the object carries neither kind of label.
bool SetLabel(platform::GameObject* go, const std::string& text);

}  // namespace game
