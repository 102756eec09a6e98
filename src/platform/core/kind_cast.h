#pragma once
// dynamic_cast<T*> for walks that ask it of every component of a large tree
// each time (the interface's ray): the answer is worked out once for each
// exact component type and then read from a table keyed by that type, so the
// walk pays no class-hierarchy search nor type-name compare per component.
// For the main thread only, like the engine itself; T must be a plain
// (non-virtual) descendant of Component.
#include <typeinfo>
#include <unordered_map>

#include "platform/core/component.h"

namespace platform {

template <class T>
T* KindCast(Component* c) {
  if (!c) return nullptr;
  static std::unordered_map<const std::type_info*, bool> isT;
  const std::type_info* type = &typeid(*c);
  auto it = isT.find(type);
  if (it == isT.end()) it = isT.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
  return it->second ? static_cast<T*>(c) : nullptr;
}

}  // namespace platform
