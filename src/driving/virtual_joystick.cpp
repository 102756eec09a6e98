/*
 * Defines the pad's pressed flag and registers the reset that puts it back to false, meaning not
 * pressed.
 */
#include "driving/virtual_joystick.h"

#include "platform/core/shared_state.h"

namespace game {

bool VirtualJoystick::isJoystick = false;

void VirtualJoystick::ResetShared() {
  isJoystick = false;
}

namespace {
const bool kRegistered =
    platform::SharedState::Register("VirtualJoystick", &VirtualJoystick::ResetShared);
}  // namespace

}  // namespace game
