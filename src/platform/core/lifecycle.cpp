/*
 * Turns changes to objects into Awake, OnEnable, Start, OnDisable and OnDestroy calls, with flags
 * on each component recording which have been made. Activation flows down the tree through
 * Refresh, which acts where the cached flag is out of date. Starts and destructions wait in engine
 * queues until RunPendingStarts and ProcessDestroys work them off. Callbacks can re-enter this
 * code, so flags change before the call they record, and loops that make callbacks go by index or
 * over copies.
 */
#include "platform/core/lifecycle.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

// Needs a current engine; unlike constructing(), it does not check for one.
Engine& E() {
  return *Engine::Current();
}

template <class Fn>
void ForSubtree(GameObject& go, Fn&& fn) {
  fn(go);
  // Copy: fn may reparent or create children.
  const std::vector<Transform*> kids = go.transform()->children();
  for (Transform* c : kids) ForSubtree(*c->gameObject(), fn);
}

}  // namespace

void Lifecycle::CallOnEnable(Component& c) {
  // Set before the call, so an OnEnable that switches its own behaviour off gets the matching
  // OnDisable.
  c.enabledCalled_ = true;
  c.OnEnable();
  // A behaviour starts before its first frame call, once in its life.
  if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->startCalled_ && !b->startQueued_) {
    b->startQueued_ = true;
    E().startQueue_.push_back(b);
  }
}

void Lifecycle::BeginConstruction() {
  ++E().constructionDepth_;
}

bool Lifecycle::constructing() {
  Engine* e = Engine::Current();
  return e && e->constructionDepth_ > 0;
}

void Lifecycle::Constructed(GameObject& go) {
  Engine& e = E();
  // A new object starts active at the root; Refresh settles the cached flag
  // once it has a parent.
  go.activeInHierarchy_ = go.activeSelf_;
  if (e.constructionDepth_ > 0) {
    go.underConstruction_ = true;
    e.constructed_.push_back(&go);
  }
}

void Lifecycle::EndConstruction() {
  Engine& e = E();
  // Only the outermost build goes on: depth 2 drops to 1 and returns, depth 1 drops to 0 and
  // delivers the calls.
  if (--e.constructionDepth_ > 0) return;
  std::vector<GameObject*> built;
  // Swapped out so that a build started by an Awake below fills a fresh list. The flags are all
  // cleared before the first Awake, which may activate another object of the batch.
  built.swap(e.constructed_);
  for (GameObject* go : built) go->underConstruction_ = false;
  // Creation calls in creation order, for the objects active in the hierarchy;
  // the others get theirs when they are first activated.
  for (GameObject* go : built) {
    if (go->activeInHierarchy_ && !go->destroyMarked()) EnableComponents(*go);
  }
}

void Lifecycle::ComponentAdded(GameObject& go, Component& c) {
  // Registered even when the calls must wait; EnableComponents makes them later, when the build
  // ends or the object is activated.
  if (auto* b = dynamic_cast<Behaviour*>(&c)) E().behaviours_.push_back(b);
  if (go.underConstruction_ || !go.activeInHierarchy_ || go.destroyMarked()) return;
  c.awakeCalled_ = true;
  c.Awake();
  // Tested again because Awake may have switched the component off, deactivated the object or
  // already led to OnEnable.
  if (c.isEnabledSelf() && go.activeInHierarchy_ && !c.enabledCalled_ && !c.destroyMarked())
    CallOnEnable(c);
}

void Lifecycle::EnableComponents(GameObject& go) {
  // By index: Awake may add components.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (!go.activeInHierarchy_ || go.destroyMarked()) return;
    if (c.destroyMarked()) continue;
    if (!c.awakeCalled_) {
      c.awakeCalled_ = true;
      c.Awake();
      if (!go.activeInHierarchy_) return;  // Awake deactivated its own object
    }
    if (c.isEnabledSelf() && !c.enabledCalled_) CallOnEnable(c);
  }
}

void Lifecycle::DisableComponents(GameObject& go) {
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    // Deactivating the object stops routines even for a disabled behaviour; SetEnabled makes no
    // such call.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) E().routines().StopAll(b);
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      c.OnDisable();
    }
  }
}

void Lifecycle::Refresh(GameObject& go, bool parentActive) {
  // An object switched off itself stays off when its parent comes on. During a build only the
  // cached flag moves, without calls.
  const bool should = go.activeSelf_ && parentActive;
  if (should != go.activeInHierarchy_) {
    go.activeInHierarchy_ = should;
    if (!go.underConstruction_ && !go.destroyMarked()) {
      if (should) {
        EnableComponents(go);
      } else {
        DisableComponents(go);
      }
    }
  }
  const std::vector<Transform*> kids = go.transform()->children();
  // Children get the flag as it stands after the callbacks above, which may have changed it.
  for (Transform* c : kids) Refresh(*c->gameObject(), go.activeInHierarchy_);
}

void Lifecycle::SetActive(GameObject& go, bool active) {
  if (go.activeSelf_ == active) return;
  go.activeSelf_ = active;
  Transform* p = go.transform()->parent();
  Refresh(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void Lifecycle::SetEnabled(Behaviour& b, bool on) {
  if (b.enabled_ == on) return;
  b.enabled_ = on;
  GameObject* go = b.gameObject();
  // Here only enabled_ is stored; EnableComponents reads it when the object becomes active.
  if (!go || go->underConstruction_ || !go->activeInHierarchy_ || b.destroyMarked()) return;
  if (on && !b.enabledCalled_) {
    if (!b.awakeCalled_) {
      b.awakeCalled_ = true;
      b.Awake();
    }
    CallOnEnable(b);
  } else if (!on && b.enabledCalled_) {
    b.enabledCalled_ = false;
    b.OnDisable();
  }
}

void Lifecycle::ParentChanged(GameObject& go) {
  Transform* p = go.transform()->parent();
  // Activity is settled first, so OnTransformParentChanged sees the new state; inactive components
  // are told too.
  Refresh(go, p ? p->gameObject()->activeInHierarchy_ : true);
  ForSubtree(go, [](GameObject& g) {
    for (std::size_t i = 0; i < g.components_.size(); ++i)
      g.components_[i]->OnTransformParentChanged();
  });
}

void Lifecycle::MarkDestroy(GameObject& go) {
  if (go.destroyMarked_) return;
  ForSubtree(go, [](GameObject& g) {
    g.destroyMarked_ = true;
    for (auto& c : g.components_) c->destroyMarked_ = true;
  });
  // The whole subtree is marked, but only its top is queued; DestroyNow walks down to the rest.
  E().destroyQueue_.push_back(&go);
}

void Lifecycle::MarkDestroy(Component& c) {
  if (c.destroyMarked_) return;
  c.destroyMarked_ = true;
  E().destroyQueue_.push_back(&c);
}

void Lifecycle::DestroyComponentNow(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  // A component that never woke gets no OnDestroy.
  if (c.awakeCalled_) c.OnDestroy();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) E().routines().ForgetOwner(b);
}

void Lifecycle::DestroyNow(GameObject& go, std::unordered_set<const Object*>& gone) {
  // An object may be queued itself and also lie under a queued ancestor; this keeps its OnDestroy
  // calls from running twice.
  if (gone.count(&go)) return;
  gone.insert(&go);
  // Children first: a parent's OnDestroy finds its children already gone.
  const std::vector<Transform*> kids = go.transform()->children();
  for (Transform* c : kids) DestroyNow(*c->gameObject(), gone);
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component* c = go.components_[i].get();
    if (!gone.insert(c).second) continue;  // destroyed on its own earlier
    DestroyComponentNow(*c);
  }
}

namespace {

void CollectTree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* c : go.transform()->children()) CollectTree(*c->gameObject(), out);
}

}  // namespace

bool Lifecycle::ProcessDestroys() {
  Engine& e = E();
  if (e.destroyQueue_.empty()) return false;
  std::unordered_set<const Object*> gone;
  std::vector<GameObject*> objects;
  std::vector<Component*> components;
  // OnDestroy may destroy more; keep going until nothing is left marked.
  for (int round = 0; round < 64 && !e.destroyQueue_.empty(); ++round) {
    // Swapped out because callbacks may add to the queue during the walk. Anything still queued
    // after 64 rounds waits for the next call.
    std::vector<Object*> queue;
    queue.swap(e.destroyQueue_);
    for (Object* o : queue) {
      if (gone.count(o)) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyNow(*go, gone);
        objects.push_back(go);
      } else if (auto* c = static_cast<Component*>(o); c) {
        // The owner's DestroyNow has covered this component, and it is freed together with the
        // owner.
        if (gone.count(c->gameObject())) continue;
        DestroyComponentNow(*c);
        gone.insert(c);
        components.push_back(c);
      }
    }
  }
  auto isGone = [&](const Behaviour* b) { return gone.count(b) > 0; };
  // The engine's lists hold raw pointers, so the dead must leave them before their memory is
  // freed.
  std::erase_if(e.behaviours_, isGone);
  std::erase_if(e.startQueue_, isGone);
  // Free components destroyed on their own, then whole trees.
  for (Component* c : components) {
    GameObject* go = c->gameObject();
    std::erase_if(go->components_,
                  [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  for (GameObject* go : objects) {
    // Cuts the tree from a surviving parent, then every link inside it, so no Transform points at
    // one already freed.
    go->transform()->DetachFromParent();
    std::vector<GameObject*> tree;
    CollectTree(*go, tree);
    for (GameObject* g : tree) {
      g->transform()->children_.clear();
      g->transform()->parent_ = nullptr;
    }
  }
  // Take the dead out of their scenes in one pass each, then free them newest
  // first.
  std::vector<std::unique_ptr<GameObject>> doomed;
  for (Scene* scene : {e.active_.get(), e.persistent_.get()}) {
    auto& v = scene->objects_;
    // Stable, so survivors keep the order that searches follow. With B and D dead, A, B, C, D
    // becomes A, C, then B, D; D is freed before B.
    auto mid = std::stable_partition(v.begin(), v.end(), [&](const std::unique_ptr<GameObject>& o) {
      return gone.count(o.get()) == 0;
    });
    for (auto it = mid; it != v.end(); ++it) doomed.push_back(std::move(*it));
    v.erase(mid, v.end());
  }
  while (!doomed.empty()) doomed.pop_back();
  return true;
}

void Lifecycle::DestroyAllIn(std::vector<GameObject*> roots) {
  for (GameObject* go : roots) MarkDestroy(*go);
  // This also destroys whatever else was already queued.
  ProcessDestroys();
}

void Lifecycle::RunPendingStarts() {
  Engine& e = E();
  if (e.startQueue_.empty()) return;
  // By index: a Start may create more behaviours, which start in this pass.
  for (std::size_t i = 0; i < e.startQueue_.size(); ++i) {
    Behaviour* b = e.startQueue_[i];
    // Cleared even if the behaviour is skipped for being off, so its next CallOnEnable can queue
    // it again.
    b->startQueued_ = false;
    if (b->startCalled_ || !b->enabledCalled_ || b->destroyMarked()) continue;
    b->startCalled_ = true;
    b->Start();
  }
  e.startQueue_.clear();
}

}  // namespace platform
