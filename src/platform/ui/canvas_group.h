#pragma once
// Settings for a whole branch of the interface: its opacity, whether its
// controls can be used, and whether it catches the pointer at all (a dragged
// icon stops catching it, so the drop reaches what lies below). Groups nest:
// alpha multiplies, and any group that says no wins, unless a group ignores
// the ones above it.
#include "platform/core/behaviour.h"

namespace platform {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // What the groups on go and its parents say together.
  static float AlphaAt(const GameObject* go);
  static bool InteractableAt(const GameObject* go);
  static bool BlocksRaycastsAt(const GameObject* go);
  // BlocksRaycastsAt(go) from its parent's answer, looking only at go's own
  // groups: a walk down the tree carries the answer instead of asking every
  // parent again at every object.
  static bool BlocksRaycastsBelow(const GameObject* go, bool parentBlocks);

  std::string TypeName() const override { return "CanvasGroup"; }
};

}  // namespace platform
