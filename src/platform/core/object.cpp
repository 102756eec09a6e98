/*
 * Ids count up from 1; the destructor flips the token references watch.
 */
#include "platform/core/object.h"

namespace platform {
namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextId++) {}

Object::~Object() {
  life_->alive = false;
}

}  // namespace platform
