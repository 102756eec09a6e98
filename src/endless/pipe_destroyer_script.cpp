/*
 * Destroys the very object that carries the entering collider if its tag is kPipe or kPipeblank; a
 * null collider is ignored.
 */
#include "endless/pipe_destroyer_script.h"

#include "base/names.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

void PipeDestroyerScript::OnTriggerEnter2D(platform::Collider2D* other) {
  if (!other) return;
  platform::GameObject* go = other->gameObject();
  if (go->tag == Tags::kPipe || go->tag == Tags::kPipeblank) platform::Destroy(go);
}

}  // namespace game
