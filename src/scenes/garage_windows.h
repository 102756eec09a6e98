#pragma once
// The garage's part of the workshop interface: the save and garage buttons
// on the tool bar, the save window with its name field, and the garage
// window listing the kept cars. It hands its windows to the scene's `Save`.
#include "garage/save.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"

namespace game {

// The tool bar buttons the garage adds, for the scenes that lock or press them.
struct GarageControls {
  platform::Button* save = nullptr;
  platform::Button* garage = nullptr;
};

// `canvas` is the interface root; `toolbar` the building tools (`clr`),
// whose slots from `firstSlot` on are free.
GarageControls GarageWindows(platform::Transform& canvas, Save& save, platform::Transform& toolbar,
                             int firstSlot);

}  // namespace game
