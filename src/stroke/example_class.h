#pragma once
// The simple pen: its pen follows the pointer exactly, on a drawing plane,
// with no care for what lies in the way. When a car stroke ends while the
// car is being built, the stroke's outline is thinned.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/math/vector.h"

namespace game {

class Massive;

class ExampleClass : public platform::Behaviour {
 public:
  // A plane by its unit normal and one point on it.
  struct Plane {
    platform::Vector3 normal;
    platform::Vector3 point;
  };

  /// The pen made at each press; set by the scene.
  platform::Template pen;
  /// The pen of the stroke being drawn, made at run time; none between presses.
  platform::Ref<platform::GameObject> thisTrail;
  /// Where the last stroke began, a world point on objPlane; run time.
  platform::Vector3 startPos;
  /// The drawing plane: facing the main camera, through this object, taken when it starts.
  Plane objPlane;
  /// The simple pen created most recently; none at program start.
  static platform::Ref<ExampleClass> instance;
  /// The workshop on the main camera, found when it starts; its strokes get thinned.
  platform::Ref<Massive> mas;

  void Awake() override;
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "ExampleClass"; }

  static void ResetShared();

 private:
  // Where the ray from the main camera through the pointer meets the plane,
  // if it does so in front of the camera and within the world's bound.
  bool PointerOnPlane(platform::Vector3& at) const;
};

}  // namespace game
