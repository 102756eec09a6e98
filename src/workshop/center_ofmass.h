#pragma once
// Added to the car root at its first launch: the car's weight sits where the
// scene's "center" marker says, so a drawn car does not tip over on its nose.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

class centerOfmass : public platform::Behaviour {
 public:
  /// The marker tagged "center", found when it starts: the car's centre of mass.
  platform::Ref<platform::Transform> center;

  void Start() override;
  std::string TypeName() const override { return "centerOfmass"; }
};

}  // namespace game
