#pragma once
// One edge point of a stroke's ribbon, with the pen position it was laid from.
#include "platform/math/vector.h"

namespace game {

class Vertex {
 public:
  platform::Vector3 centerPosition;
  platform::Vector3 derivedDirection;
  float creationTime = 0.0f;
  platform::Vector3 Position;

  // Stamped with the current game time.
  Vertex(const platform::Vector3& position, const platform::Vector3& centerPosition,
         const platform::Vector3& derivedDirection);

  float TimeAlive() const;
};

}  // namespace game
