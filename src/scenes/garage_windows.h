#pragma once
// The garage's part of the workshop interface: the save and garage buttons
// on the tool bar, the save window with its name field, and the garage
// window listing the kept cars. It hands its windows to the scene's `Save`.
#include "garage/save.h"
#include "platform/core/transform.h"

namespace game {

// `canvas` is the interface root; `toolbar` the building tools (`clr`).
void GarageWindows(platform::Transform& canvas, Save& save, platform::Transform& toolbar);

}  // namespace game
