#pragma once
// The one place that owns the order of lifecycle calls: creation, activation,
// switching on and off, destruction. Only the engine core calls it.
#include <unordered_set>
#include <vector>

namespace platform {

class Behaviour;
class Object;
class Component;
class GameObject;

class Lifecycle {
 public:
  static void ComponentAdded(GameObject& go, Component& c);
  static void SetActive(GameObject& go, bool active);
  static void SetEnabled(Behaviour& b, bool on);
  static void ParentChanged(GameObject& go);
  static void MarkDestroy(GameObject& go);
  static void MarkDestroy(Component& c);

  // Building a template or a scene: objects created meanwhile get their
  // creation calls only when the outermost build ends, in creation order.
  static void BeginConstruction();
  static void EndConstruction();
  static bool constructing();
  static void Constructed(GameObject& go);

  // End of frame: really destroy what was marked. Returns whether anything went.
  static bool ProcessDestroys();
  // Unload: every object of the scene goes now.
  static void DestroyAllIn(std::vector<GameObject*> roots);

  static void RunPendingStarts();

 private:
  static void Refresh(GameObject& go, bool parentActive);
  static void CallOnEnable(Component& c);
  static void EnableComponents(GameObject& go);
  static void DisableComponents(GameObject& go);
  static void DestroyNow(GameObject& go, std::unordered_set<const Object*>& gone);
  static void DestroyComponentNow(Component& c);
};

}  // namespace platform
