#include "endless/enemy_one.h"

#include "base/run_end.h"
#include "platform/core/game_object.h"

namespace game {

void Enemy_ONE::OnTriggerEnter2D(platform::Collider2D* /*other*/) {
  // Two parts of the car arriving in the same step end the run once: the
  // behaviour only goes at the end of the frame, the flag holds till then.
  if (isOver) return;
  isOver = true;
  if (GameOverShared::g) GameOverShared::g->Game_ov();
  platform::Destroy(this);
}

}  // namespace game
