#include "endless/pila.h"

#include "platform/core/transform.h"

namespace game {

void Pila::Update() {
  // A turn per frame, not per second, as the saws were tuned.
  transform()->Rotate({0.0f, 0.0f, -speed});
}

void Pila::OnBecameVisible() {
  SetEnabled(true);
}

void Pila::OnBecameInvisible() {
  SetEnabled(false);
}

}  // namespace game
