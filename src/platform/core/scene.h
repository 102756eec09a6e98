#pragma once
// Scenes own their objects. One scene is active at a time; beside it lives
// the persistent set of objects marked to survive scene loads. Scenes are
// listed by index; a load asked for during a frame happens at its end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace platform {

class GameObject;
class Transform;

class Scene {
 public:
  Scene(int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  // Every object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Engine;
  friend void DontDestroyOnLoad(GameObject*);
  GameObject* Adopt(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> Release(GameObject* go);

  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

// Calls fn for every object of the active scene, then of the persistent set,
// each in creation order.
void ForEachLoadedObject(const std::function<void(GameObject&)>& fn);

// How a scene is built: every object, component, field and reference, written
// as code by the scenes layer.
struct SceneDefinition {
  std::string name;
  std::function<void()> build;
};

// The scene list the game ships with, filled by the scenes layer at start-up.
class SceneList {
 public:
  static bool Add(int index, SceneDefinition def);
  static const std::vector<SceneDefinition>& All();
};

class SceneManager {
 public:
  // Applied at the end of the current frame: unload, build, then every Start
  // before the first Update.
  static void LoadScene(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
  // Replaces the list for this engine (tests build small lists of their own).
  static void SetSceneList(std::vector<SceneDefinition> list);
};

// A named builder of an object, made by the scenes layer. Instances keep the
// template's name.
struct Template {
  std::string name;
  std::function<void(GameObject&)> build;
};

// Builds the template, places it (world position and rotation) and activates
// it. Every creation call (Awake, OnEnable) has run when this returns.
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Under parent (or at the root) with the placement the template builds.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);

}  // namespace platform
