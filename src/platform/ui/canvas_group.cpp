/*
 * Works out what the enabled groups on an object and its ancestors say together. Alpha and
 * interactable climb from the object towards the root through ForGroups, while raycast blocking is
 * worked out per object from the parent's answer, which lets a walk down the tree carry it along.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/core/kind_cast.h"

namespace platform {
namespace {

template <class Fn>
void ForGroups(const GameObject* go, Fn&& fn) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->enabled()) continue;
      if (!fn(*g)) return;
      // Only noted here, because the object's remaining groups still count before the climb ends.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
  float a = 1.0f;
  ForGroups(go, [&](const CanvasGroup& g) {
    // Alpha 0.5 under a parent's 0.5 gives 0.25, or 0.5 when the lower group ignores its parents.
    a *= g.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
  bool yes = true;
  ForGroups(go, [&](const CanvasGroup& g) {
    yes = g.interactable;
    return yes;
  });
  return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
  if (!go) return true;
  const Transform* parent = go->transform()->parent();
  return BlocksRaycastsBelow(go, !parent || BlocksRaycastsAt(parent->gameObject()));
}

bool CanvasGroup::BlocksRaycastsBelow(const GameObject* go, bool parentBlocks) {
  bool own = true, ignoresParents = false;
  for (const auto& c : go->components()) {
    auto* g = KindCast<CanvasGroup>(c.get());
    if (!g || !g->enabled()) continue;
    own = own && g->blocksRaycasts;
    ignoresParents = ignoresParents || g->ignoreParentGroups;
  }
  return own && (ignoresParents || parentBlocks);
}

}  // namespace platform
