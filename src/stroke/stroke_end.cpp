/*
 * Ends a stroke by destroying its pen and judging the trail by its number of vertex pairs. A trail
 * with too few is taken out of the car's list and the undo log, then destroyed, and the caller
 * gets false.
 */
#include "stroke/stroke_end.h"

#include <algorithm>
#include <string>

#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "stroke/trail_renderer_with_2d_collider.h"
#include "stroke/trail_tile.h"
#include "workshop/massive.h"

namespace game {

using platform::GameObject;

namespace {

// Forgets the last "line" of the undo log: the one the stroke wrote when it began.
void ForgetLine() {
  auto& log = Massive::eventLogger;
  const auto last = std::find(log.rbegin(), log.rend(), std::string("line"));
  // A reverse iterator's base lies one element later, hence the step: in {a, line, b} last is at
  // 1, its successor at 0, whose base is 1 again.
  if (last != log.rend()) log.erase(std::next(last).base());
}

}  // namespace

bool StrokeEnd::Finish(GameObject* pen) {
  if (!pen) return false;
  platform::Ref<GameObject> trail;
  std::size_t pairs = 0;
  if (auto* car = pen->GetComponent<TrailRendererWith2DCollider>()) {
    trail = car->trail;
    pairs = car->leftVertices.size();
  } else if (auto* road = pen->GetComponent<Trail_Tile>()) {
    trail = road->trail;
    pairs = road->leftVertices.size();
  }
  // The trail and pair count are read first, since they belong to the pen's component.
  platform::Destroy(pen);
  if (!trail) return false;
  if (pairs >= kFewestPairs) return true;

  platform::Camera* cam = platform::Camera::main();
  if (Massive* mas = cam ? cam->gameObject()->GetComponent<Massive>() : nullptr)
    std::erase_if(mas->trail,
                  [&trail](const platform::Ref<GameObject>& r) { return r.get() == trail.get(); });
  ForgetLine();
  platform::Destroy(trail.get());
  return false;
}

}  // namespace game
