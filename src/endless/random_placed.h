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
  /// The templates it scatters; scene data.
  std::vector<platform::Template> placedObjects;
  /// How many copies of each template, by index in placedObjects; scene data.
  std::vector<int> countObj;
  /// Spots are drawn with beginX <= x < finalX, world units; scene data.
  int beginX = 0;
  /// Spots are drawn with beginZ <= z < finalZ, world units; scene data.
  int beginZ = 0;
  /// The end of the x range, not included, world units; scene data.
  int finalX = 0;
  /// The end of the z range, not included, world units; scene data.
  int finalZ = 0;
  /// Least distance, world units, from objects tagged with a tagName, 0: none; scene data.
  int radiusPlaced = 0;
  /// Tags of the objects a new copy keeps radiusPlaced away from; empty keeps none.
  std::vector<std::string> tagName;
  /// Copies go on terrain only (not a mesh), else on whatever the ray meets; scene data.
  bool OnlyOnTerrain = true;
  /// Copies stand along the ground's normal, else turned at random; scene data.
  bool rotatedByTerrain = true;
  /// The x of the spot drawn last, world units; run time.
  int rndX = 0;
  /// The z of the spot drawn last, world units; run time.
  int rndZ = 0;
  /// Copies become its children, keeping their world place; none leaves them at the top.
  platform::Ref<platform::GameObject> attachTo;
  /// The ground the ray met under the spot drawn last; run time.
  platform::RaycastHit _hit;
  /// How far above the ground, along its normal, a copy stands, world units; scene data.
  float offset = 0.0f;
  /// Templates whose copies thin out (but are not all gone) are topped up; scene data.
  bool autoCreate = false;
  /// Seconds each top-up check waits before counting the copies; scene data.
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
