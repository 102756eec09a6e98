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
  /// The object named "Finish" it points at, looked up again while there is none.
  platform::Ref<platform::Transform> finish;
  /// The point the arrow points from; scene data.
  platform::Ref<platform::Transform> pivot;
  /// From pivot to finish, world units; worked out each frame.
  platform::Vector3 dir;
  /// The arrow's turn, degrees anticlockwise from +x; worked out each frame.
  float angle = 0.0f;
  /// The live finish arrow, set when it is created; none without one.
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
