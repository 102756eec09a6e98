/*
 * Decides for both finish zones whether a collider is the car, trying its own tag before its
 * body's.
 */
#include "levels/car_contact.h"

#include "base/names.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace game {

// Null gives false, which FinishTrigger relies on.
bool IsCar(const platform::Collider2D* other) {
  if (!other) return false;
  if (other->gameObject()->tag == Tags::kCar) return true;
  const platform::Rigidbody2D* body = other->attachedRigidbody();
  return body && body->gameObject()->tag == Tags::kCar;
}

}  // namespace game
