#pragma once
// A checked, non-owning handle to an object or component owned by a scene.
// It converts to false once its target has really been destroyed (at the end
// of the frame Destroy was called in), never dangles, and compares by target.
#include <cassert>
#include <memory>
#include <type_traits>

#include "platform/core/object.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null reference, as in `Ref<T> r = nullptr`
  Ref(T* target)          // NOLINT: implicit, so `ref = obj` reads naturally
      : life_(target ? target->lifeToken() : nullptr), ptr_(target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other)  // NOLINT: upcasts are implicit
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "using a reference to an object that is none");
    return p;
  }
  T& operator*() const { return *operator->(); }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
  }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::shared_ptr<LifeToken> life_;
  T* ptr_ = nullptr;
};

}  // namespace platform
