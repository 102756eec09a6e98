/*
 * Starts the chosen clip from Start; an object without an Animation is left alone.
 */
#include "shell/start_anim.h"

#include "platform/core/game_object.h"
#include "platform/ui/animation.h"

namespace game {

void startAnim::Start() {
  if (auto* animation = gameObject()->GetComponent<platform::Animation>()) animation->Play(clip);
}

}  // namespace game
