/*
 * Records one ribbon edge point with the game time of its creation, from which its age is worked
 * out on demand.
 */
#include "stroke/vertex.h"

#include "platform/time/time.h"

namespace game {

Vertex::Vertex(const platform::Vector3& position, const platform::Vector3& centerPosition_,
               const platform::Vector3& derivedDirection_)
    : centerPosition(centerPosition_),
      derivedDirection(derivedDirection_),
      creationTime(platform::Time::time()),
      Position(position) {}

float Vertex::TimeAlive() const {
  return platform::Time::time() - creationTime;
}

}  // namespace game
