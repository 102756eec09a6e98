#pragma once
// A part of a game object. Engine components (bodies, colliders, renderers)
// and game behaviours both derive from it; the lifecycle calls below reach
// every component, the frame calls only behaviours.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  // The class name without its namespace, e.g. "Rigidbody2D", "Massive".
  virtual std::string TypeName() const;

  // Lifecycle, called by the engine only. Awake runs once, when the object is
  // first active in the hierarchy (for objects built from a template or a
  // scene: after the whole build, before Instantiate returns).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The object or one of its ancestors got another parent.
  virtual void OnTransformParentChanged() {}

  // Extra fields for the headless dump ("body", "screenRect", "text", ...).
  virtual void DumpFields(nlohmann::json& /*out*/) const {}

  // Whether the component itself is switched on; plain components always are.
  virtual bool isEnabledSelf() const { return true; }

  bool awakeCalled() const { return awakeCalled_; }

 private:
  friend class GameObject;
  friend class Lifecycle;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  bool awakeCalled_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace platform
