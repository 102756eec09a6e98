#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform and
// the components added to it. Owned by its scene; hold it with Ref<GameObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/lifecycle.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

// Layers 0..31 with the names the game tests.
namespace Layers {
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr int UI = 5;
constexpr int CarStrokes = 12;
}  // namespace Layers

class GameObject : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // A new, active object in the active scene (or under parent, keeping its
  // local placement at zero).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_->children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  // "Canvas/Panel/Button": the names from the root down.
  std::string path() const;
  int rootIndex() const;

  // Scene searches over the loaded scenes, active objects only, in creation
  // order. Find takes a name or a path from a root ("Canvas/Launch").
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Use Create(); public only for the scene's container.
  explicit GameObject(std::string name);
  ~GameObject() override;

 private:
  friend class Lifecycle;
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_->children())
      c->gameObject()->CollectInChildren(out, includeInactive);
  }

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool underConstruction_ = false;
};

// Every active component of type T in the loaded scenes, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType();
template <class T>
T* FindObjectOfType() {
  auto all = FindObjectsOfType<T>();
  return all.empty() ? nullptr : all.front();
}

// Marks for destruction at the end of the frame (children too).
void Destroy(GameObject* obj);
void Destroy(Component* component);
// Destroys after a delay in game time.
void Destroy(GameObject* obj, float delaySeconds);

// Moves a root object (and its children) into the set that survives loads.
void DontDestroyOnLoad(GameObject* obj);

}  // namespace platform

#include "platform/core/scene.h"

namespace platform {
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  ForEachLoadedObject([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  });
  return out;
}
}  // namespace platform
