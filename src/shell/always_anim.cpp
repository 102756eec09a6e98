#include "shell/always_anim.h"

#include "platform/core/game_object.h"
#include "platform/ui/animation.h"

namespace game {

void always_anim::Update() {
  // Play leaves a playing clip alone and starts an ended one again. A clip
  // the animation lacks is the scene's slip, said once by Play, not each frame.
  auto* animation = gameObject()->GetComponent<platform::Animation>();
  if (animation && (animation->GetClip(anim) || !warned_)) warned_ = !animation->Play(anim);
}

}  // namespace game
