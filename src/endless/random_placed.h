#pragma once
// Scatters copies of templates over 3D ground: straight down from high
// above a random whole-numbered spot of its area, a ray finds the ground,
// and a copy is put there, lifted by `offset` along the ground's normal and
// turned to its slope (or about the vertical at random). Copies can be kept
// `radiusPlaced` away from objects with the tags in `tagName`, and topped up
// over time when some have gone.
//
// A copy that finds no place within a bounded number of draws (no ground
// under the area, no free spot) is given up, with the rest of its template,
// and a log line says so: placement always ends. With the spacing test on, a
// free spot with no ground under it gives its copy up at once; the log
// counts those too.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/math/quaternion.h"
#include "platform/physics3d/raycast_hit.h"
#include "platform/time/routine.h"

namespace game {

class RandomPlaced : public platform::Behaviour {
 public:
  std::vector<platform::Template> placedObjects;
  std::vector<int> countObj;
  int beginX = 0;
  int beginZ = 0;
  int finalX = 0;
  int finalZ = 0;
  int radiusPlaced = 0;
  std::vector<std::string> tagName;
  bool OnlyOnTerrain = true;
  bool rotatedByTerrain = true;
  int rndX = 0;
  int rndZ = 0;
  platform::Ref<platform::GameObject> attachTo;
  platform::RaycastHit _hit;
  float offset = 0.0f;
  bool autoCreate = false;
  int checkTime = 3;

  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "RandomPlaced"; }

  void GetRandposition();
  bool CheckPlaced();
  static std::vector<platform::GameObject*> GetObjectsbyTag(const std::string& nameTag);
  void MainCode(const std::vector<int>& count);
  // The copy made, or none.
  platform::GameObject* CreateObj(const platform::Template& obj, const platform::RaycastHit& hit);
  void findAliveObj();

  // A turn about the vertical of the quaternion (0, a, 0, b), normalised;
  // none for a = b = 0, which is no rotation at all.
  static platform::Quaternion TurnAboutUp(int a, int b);

  // Candidate spots one copy may draw before it is given up.
  static constexpr int kMaxDraws = 1000;
  // Rays are cast from this high, this far down.
  static constexpr float kRayHeight = 500.0f;
  static constexpr float kRayLength = 1000.0f;

 private:
  platform::Routine TopUpCheck();
  // Whether the spacing test is on: a radius and at least one tag.
  bool Spacing() const { return radiusPlaced != 0 && !tagName.empty(); }
  enum class Outcome { Placed, NoGround, NoPlace };
  // One copy of template i.
  Outcome PlaceOne(std::size_t i);

  // Each template's tag, learnt from its first copy: a template is only a
  // builder, and the top-up counts what carries its tag.
  std::vector<std::string> tags_;
};

}  // namespace game
