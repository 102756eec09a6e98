#pragma once
// The arrow that points from where the player is looking to the finish.
// The finish it points to is the one of the level being played.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector.h"

namespace game {

class Finish_strelka : public platform::Behaviour {
 public:
  platform::Ref<platform::Transform> finish;
  platform::Ref<platform::Transform> pivot;
  platform::Vector3 dir;
  float angle = 0.0f;
  static platform::Ref<Finish_strelka> instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "Finish_strelka"; }

  static void ResetShared();

 private:
  void FindFinish();
};

}  // namespace game
