#pragma once
// Whether a collider that entered a zone is the car. The car's strokes are
// children of the car root and carry the stroke tag, but their colliders
// belong to the car root's body; so a collider counts as the car when its
// own object or the object of its body is tagged "Car".
#include "platform/physics/collider2d.h"

namespace game {

bool IsCar(const platform::Collider2D* other);

}  // namespace game
