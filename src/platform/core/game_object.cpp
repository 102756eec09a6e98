/*
 * Makes scene objects, searches for them, and passes activation and destruction on to Lifecycle.
 * An object made through Create is owned by its scene and owns its components, so the pointers
 * handed out here own nothing. Searches walk the loaded scenes and skip inactive objects.
 * Destroying only marks: the object still exists until ProcessDestroys frees it.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <cassert>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace platform {

// The Transform bypasses Attach, so ComponentAdded never hears of it; it is component 0.
GameObject::GameObject(std::string n) : name(std::move(n)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine* engine = Engine::Current();
  assert(engine && "objects are made inside a running engine");
  if (!engine) return nullptr;
  // A child belongs to its parent's scene: made under an object kept across
  // scene loads, it is kept too, or the next load would take it from under
  // its parent.
  Scene* scene = parent && parent->gameObject()->scene() ? parent->gameObject()->scene()
                                                         : &engine->activeScene();
  GameObject* go = scene->Adopt(std::make_unique<GameObject>(std::move(name)));
  Lifecycle::Constructed(*go);
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and storage are set before ComponentAdded, which may run Awake at once, and Awake may
  // look up its object.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  Lifecycle::ComponentAdded(*this, *raw);
}

void GameObject::SetActive(bool active) {
  Lifecycle::SetActive(*this, active);
}

std::string GameObject::path() const {
  std::string p = name;
  for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
  return p;
}

// Counts the roots listed before this object. In a list of A, a child of A, then B, the child adds
// nothing and B gets 1.
int GameObject::rootIndex() const {
  if (!scene_) return 0;
  int i = 0;
  for (const auto& o : scene_->objects()) {
    if (o.get() == this) return i;
    if (!o->transform()->parent()) ++i;
  }
  return i;
}

// Any slash makes it a path: "Canvas/Panel/Launch" splits into root "Canvas" and rest
// "Panel/Launch". The callback cannot end the walk, so testing found keeps the first match.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  GameObject* found = nullptr;
  const std::size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    ForEachLoadedObject([&](GameObject& go) {
      if (!found && go.activeInHierarchy() && go.name == nameOrPath) found = &go;
    });
    return found;
  }
  // A path starts at a root object.
  const std::string_view rootName = nameOrPath.substr(0, slash);
  const std::string_view rest = nameOrPath.substr(slash + 1);
  ForEachLoadedObject([&](GameObject& go) {
    if (found || go.transform()->parent() || go.name != rootName || !go.activeInHierarchy()) return;
    Transform* t = go.transform()->Find(rest);
    // An active root may still hold an inactive target; then the walk tries the next root of that
    // name.
    if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachLoadedObject([&](GameObject& go) {
    if (!found && go.activeInHierarchy() && go.tag == tag) found = &go;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachLoadedObject([&](GameObject& go) {
    if (go.activeInHierarchy() && go.tag == tag) out.push_back(&go);
  });
  return out;
}

void Destroy(GameObject* obj) {
  if (obj) Lifecycle::MarkDestroy(*obj);
}

void Destroy(Component* component) {
  if (!component) return;
  // transform_ is a raw pointer used without checks, so the Transform must live as long as its
  // object.
  if (dynamic_cast<Transform*>(component)) {
    Debug::LogWarning("a Transform cannot be destroyed on its own; destroy its object");
    return;
  }
  Lifecycle::MarkDestroy(*component);
}

void Destroy(GameObject* obj, float delaySeconds) {
  Engine* engine = Engine::Current();
  if (!obj || !engine) return;
  if (delaySeconds <= 0.0f) {
    Destroy(obj);
    return;
  }
  // If the object is destroyed before the delay ends, get() gives null and Destroy does nothing.
  Ref<GameObject> ref(obj);
  engine->routines().Invoke(
      nullptr, "", [ref] { Destroy(ref.get()); }, delaySeconds, -1.0f);
}

void DontDestroyOnLoad(GameObject* obj) {
  Engine* engine = Engine::Current();
  if (!obj || !engine) return;
  // Only whole trees move: the root of the given object goes, with all of it.
  GameObject* root = obj->transform()->root()->gameObject();
  if (root->scene() == &engine->persistentScene()) return;
  std::vector<GameObject*> tree;
  std::vector<Transform*> stack{root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    tree.push_back(t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  // Keep creation order within the persistent set.
  Scene* from = root->scene();
  // The stack pops the last child first, so A with children B and C is gathered as A, C, B;
  // rescanning the scene's list restores its order. The copy is finished before Release starts
  // taking objects out of that list.
  std::vector<GameObject*> ordered;
  for (const auto& o : from->objects())
    if (std::find(tree.begin(), tree.end(), o.get()) != tree.end()) ordered.push_back(o.get());
  for (GameObject* go : ordered) engine->persistentScene().Adopt(from->Release(go));
}

}  // namespace platform
