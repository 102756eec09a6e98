#pragma once
// The endless run grows harder with the distance driven: the spawner starts
// with the plain gates, and each further piece joins its choice once the car
// has come far enough from where it started.
#include <vector>

#include "endless/endless_pieces.h"
#include "endless/spawner_script.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

class PieceMix : public platform::Behaviour {
 public:
  /// The spawner that is handed each piece as it opens; set by the scene.
  platform::Ref<SpawnerScript> spawner;
  /// The car root whose distance opens the pieces; set by the scene.
  platform::Ref<platform::Transform> car;
  /// Pieces not yet offered, nearest first: the scene's list, emptied at run time.
  std::vector<EndlessPieces::Piece> waiting;
  /// The farthest the car has come along x from where it stood, world units; run time.
  float distance = 0.0f;

  void Awake() override;
  void FixedUpdate() override;
  std::string TypeName() const override { return "PieceMix"; }

  // Offers every waiting piece that `distance` has reached.
  void Unlock();

 private:
  float startX_ = 0.0f;
};

}  // namespace game
