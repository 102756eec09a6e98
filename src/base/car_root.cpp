/*
 * Looks the car root up by name on every call and keeps no pointer, so callers must allow for null
 * each time.
 */
#include "base/car_root.h"

#include "base/names.h"

namespace game {

platform::GameObject* CarRoot::Find() {
  return platform::GameObject::Find(Names::kCar);
}

platform::Rigidbody2D* CarRoot::Body() {
  platform::GameObject* car = Find();
  return car ? car->GetComponent<platform::Rigidbody2D>() : nullptr;
}

}  // namespace game
