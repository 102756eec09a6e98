#pragma once
// The pen input: the first touch (or the left mouse button) makes a pen from
// its template at the pointer and then leads it towards the pointer through
// free space only, so that a stroke slides over obstacles instead of through
// them. Releasing removes the pen; its stroke stays.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/math/vector.h"

namespace game {

class Draw : public platform::Behaviour {
 public:
  /// The pen made at each press; set by the scene.
  platform::Template pen;
  /// Layer bits of what the pen keeps clear of; set by the scene.
  int mask = 0;
  /// Longest pen step in world units (a farther pointer is a jump, ignored); set by the scene.
  int maxDeltaPosition = 0;
  /// Shortest pen step, world units: a smaller move is not taken; set by the scene.
  float minDeltaPosition = 0.0f;
  /// The pen's radius in its clearance tests, world units; set by the scene.
  float WidthLine = 0.0f;
  /// The pen of the stroke being drawn, made at run time; none between presses.
  platform::Ref<platform::GameObject> thisTrail;
  /// Where the last stroke began, at run time: the pointer in the world, at the pen's depth.
  platform::Vector3 startPos;
  /// A new stroke stops game time (time scale 0); every scene keeps this default.
  bool offTime = true;

  /// The pen input that started most recently; none at program start.
  static platform::Ref<Draw> instance;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void TryToCreateLine();

  static void ResetShared();

 private:
  void MoveStep(platform::Vector2 t);
  bool FindPlaceOnTop(platform::Vector2 p, platform::Vector2 t, platform::Vector2& place) const;
  bool Blocked(platform::Vector2 at, float radius) const;
  void MoveTo(platform::Vector2 at);

  // This pen saw the current press begin. A press already held when the pen
  // came to be, or when it was switched on (a reload of the attempt, a scene
  // load, the pens changing over), belongs to whatever the finger was doing
  // before, and draws nothing until it is let go.
  bool pressSeen_ = false;
};

}  // namespace game
