/*
 * Gives a component its object's transform, name and tag, or null and empty strings while it has
 * no object, and derives a readable type name from run-time type information.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/game_object.h"

namespace platform {

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string none;
  return gameObject_ ? gameObject_->name : none;
}

const std::string& Component::tag() const {
  static const std::string none;
  return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(const std::string& t) const {
  return tag() == t;
}

std::string Component::TypeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && demangled ? demangled.get() : mangled;
  // Keeps what follows the last "::", so "platform::Rigidbody2D" becomes "Rigidbody2D".
  const std::size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace platform
