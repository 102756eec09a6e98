/*
 * Starts an animation clip from OnEnable, directly or through a timed call to Animation().
 */
#include "shell/enable_anim.h"

#include "platform/core/game_object.h"
#include "platform/ui/animation.h"

namespace game {

void enableAnim::OnEnable() {
  if (delay) {
    Invoke(
        "Animation", [this] { Animation(); }, delayTime);
    return;
  }
  auto* animation = gameObject()->GetComponent<platform::Animation>();
  if (animation && animation->GetClip(anim)) animation->Play(anim);
}

void enableAnim::Animation() {
  // Looked up only when the delay ends; unlike the direct path, this does not check for the clip
  // first.
  if (auto* animation = gameObject()->GetComponent<platform::Animation>()) animation->Play(anim);
}

}  // namespace game
