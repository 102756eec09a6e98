/*
 * Keeps game objects in scenes that own them, and builds new ones from templates. Adopt and
 * Release move an object in and out of a scene and keep its pointer back to that scene in step.
 * Scene definitions are registered by index in one program-wide map, which SceneList::All flattens
 * into a vector. SceneManager holds no state and passes its calls to the current Engine.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/lifecycle.h"

namespace platform {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
  // Children go before parents so no transform points at a freed parent.
  while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> go) {
  go->scene_ = this;
  objects_.push_back(std::move(go));
  return objects_.back().get();
}

// Ownership passes to the caller and the remaining objects keep their order. Null means this scene
// does not own go.
std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [go](const std::unique_ptr<GameObject>& o) { return o.get() == go; });
  if (it == objects_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  objects_.erase(it);
  out->scene_ = nullptr;
  return out;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->transform()->parent()) out.push_back(o.get());
  return out;
}

void ForEachLoadedObject(const std::function<void(GameObject&)>& fn) {
  Engine* engine = Engine::Current();
  if (!engine) return;
  for (Scene* s : {&engine->activeScene(), &engine->persistentScene()}) {
    // By index: fn may create objects, which join the end of the list.
    const auto& objs = s->objects();
    // The size is read again on each pass, so objects added by fn are visited too. Growth moves
    // the owning pointers, not the object fn is working on.
    for (std::size_t i = 0; i < objs.size(); ++i) fn(*objs[i]);
  }
}

namespace {
std::map<int, SceneDefinition>& Registry() {
  // Built on the first call, so Add works during static initialisation, whatever order the source
  // files run in.
  static std::map<int, SceneDefinition> list;
  return list;
}
}  // namespace

bool SceneList::Add(int index, SceneDefinition def) {
  // A later definition with the same index replaces the earlier one.
  Registry()[index] = std::move(def);
  return true;
}

// Refills one shared vector on each call, so a reference kept from an earlier call sees the new
// contents. Position equals index: with 0 and 2 registered, the result has three entries and entry
// 1 is an empty definition. Negative indices are left out.
const std::vector<SceneDefinition>& SceneList::All() {
  static std::vector<SceneDefinition> flat;
  flat.clear();
  for (const auto& [index, def] : Registry()) {
    if (index < 0) continue;
    if (flat.size() <= static_cast<std::size_t>(index))
      flat.resize(static_cast<std::size_t>(index) + 1);
    flat[static_cast<std::size_t>(index)] = def;
  }
  return flat;
}

void SceneManager::LoadScene(int buildIndex) {
  if (Engine* e = Engine::Current()) e->RequestSceneLoad(buildIndex);
}

Scene& SceneManager::GetActiveScene() {
  return Engine::Current()->activeScene();
}

int SceneManager::sceneCountInBuildSettings() {
  Engine* e = Engine::Current();
  return e ? static_cast<int>(e->sceneList().size()) : 0;
}

void SceneManager::SetSceneList(std::vector<SceneDefinition> list) {
  if (Engine* e = Engine::Current()) e->SetSceneList(std::move(list));
}

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  Lifecycle::BeginConstruction();
  GameObject* go = GameObject::Create(t.name, parent);
  if (t.build) t.build(*go);
  // Keep the template's name even if its build renamed nothing; place last,
  // so the build's own local placement is overridden by the caller's.
  go->name = t.name;
  go->transform()->SetPositionAndRotation(position, rotation);
  Lifecycle::EndConstruction();
  return go;
}

GameObject* Instantiate(const Template& t, Transform* parent) {
  Lifecycle::BeginConstruction();
  GameObject* go = GameObject::Create(t.name, parent);
  if (t.build) t.build(*go);
  go->name = t.name;
  Lifecycle::EndConstruction();
  return go;
}

}  // namespace platform
