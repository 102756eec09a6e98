#pragma once
// The picture behind a level: a quad of a repeating texture that goes where
// the view goes and grows with the zoom, so the map never shows bare sky at
// its edges however far the car drives or falls, or however far the player
// zooms out. It moves in whole tiles only, so the pattern stays where it is
// in the world while the quad is carried along under it. Also here: the
// backdrop of a designed level's world, in front of that picture, and the
// moving surface of water.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace game {

class Backdrop : public platform::Behaviour {
 public:
  /// World units one repeat of the texture covers, both ways.
  float tile = 10.0f;

  void Start() override;
  void LateUpdate() override;
  std::string TypeName() const override { return "Backdrop"; }

 private:
  void Cover();
  platform::Ref<platform::Renderer> renderer_;
};

}  // namespace game

namespace game {

// The backdrop of a level's world: a picture over the whole view, behind
// everything the level lays out, that slides a little as the view moves
// along so the scenery reads as far away. It steps aside while the player
// has put a picture of their own behind the play field.
class WorldBackdrop : public platform::Behaviour {
 public:
  /// The world it shows ("meadow", ...), for whoever looks at a dump.
  std::string world;
  /// How much of the view's sideways movement the scenery follows (0 none, 1 all).
  float parallax = 0.15f;
  /// Where it hangs along the view, world z: behind the level (at 0), in front of the play
  /// scene's own background plane.
  float depth = 40.0f;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void DumpFields(nlohmann::json& out) const override;
  std::string TypeName() const override { return "WorldBackdrop"; }

  // A world's scenery covers the whole view now: the scene's own plane behind
  // it would only be drawn over, so it is not drawn.
  static bool Covering();
  static void ResetShared();

 private:
  void Cover();
  static platform::Ref<WorldBackdrop> shown_;
  platform::Ref<platform::Renderer> renderer_;
  std::shared_ptr<platform::Mesh> mesh_;
  float laidSlide_ = 0.0f, laidTiles_ = 0.0f;
};

// The moving surface of water: a line along it that rises and falls in a
// gentle wave as time goes on. Only its own few points change each frame.
class WaterSurface : public platform::Behaviour {
 public:
  /// Where the still surface runs, relative to the object, left to right.
  std::vector<platform::Vector2> surface;
  /// Height of the wave above and below the still surface, world units.
  float height = 0.06f;
  /// Seconds for one rise and fall.
  float period = 2.2f;

  void Update() override;
  std::string TypeName() const override { return "WaterSurface"; }
};

}  // namespace game
