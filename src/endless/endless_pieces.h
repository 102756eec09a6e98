#pragma once
// The obstacle pieces of the endless run. Each piece is a pair of pillars
// (or one) with a gap between them that the car drives through on a road
// the player draws; the gap holds a score gate and, further on, hazards:
// a bomb on the floor, a saw that cuts strokes loose, red spikes that end
// the run, a saw or spikes sliding up and down. Pieces with hazards are
// tagged "Pipe", plain ones "Pipeblank". The origin of a piece is the
// middle of its gap's floor.
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace game::EndlessPieces {

// Piece triggers (gates and hazards) never see one another nor the solid
// parts, so a bomb cannot blow a pillar away and spikes end the run only
// for what the player brought.
inline constexpr int kHazardLayer = 9;
// The remover and the catcher below the track: hazards never see them.
inline constexpr int kKeeperLayer = 10;

struct Piece {
  platform::Template piece;
  // Distance driven from the start before the piece can come, world units.
  float unlockAt = 0.0f;
  // Height over the piece's floor at which a road takes a car through
  // cleanly; a car up to kCarHeight tall fits above it.
  float road = 0.0f;
};

// A drawn car fits through every piece this tall, wheels included.
inline constexpr float kCarHeight = 2.2f;
// Half the width of the stretch a road crosses a piece on.
inline constexpr float kHalfWidth = 2.5f;

// Every piece, easiest first.
const std::vector<Piece>& All();

// The flash a bomb leaves.
platform::Template Explosion();

// Sets which layers the pieces' triggers ignore. The endless scene calls it.
void SetUpLayers();

}  // namespace game::EndlessPieces
