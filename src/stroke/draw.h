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
  platform::Template pen;
  int mask = 0;
  int maxDeltaPosition = 0;
  float minDeltaPosition = 0.0f;
  float WidthLine = 0.0f;
  platform::Ref<platform::GameObject> thisTrail;
  platform::Vector3 startPos;
  bool offTime = true;

  // The pen input that began most recently.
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
