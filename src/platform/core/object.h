#pragma once
// The base of everything that lives in a scene. Every object carries a life
// token that outlives it; Ref<T> looks at the token, so a reference to a
// destroyed object counts as none instead of dangling.
#include <cstdint>
#include <memory>

namespace platform {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint64_t GetInstanceID() const { return id_; }
  // Marked for destruction at the end of this frame. It still answers until
  // then, but gets no more calls from the engine.
  bool destroyMarked() const { return destroyMarked_; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

 protected:
  friend class Lifecycle;
  bool destroyMarked_ = false;

 private:
  std::shared_ptr<LifeToken> life_;
  std::uint64_t id_;
};

}  // namespace platform
