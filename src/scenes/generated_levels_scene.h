#pragma once
// Scene 4, the generated maps: the workshop on a start platform, coins,
// bombs and saws scattered by the generator over a wide sky, a finish to
// reach by drawing roads, the arrow that points at it, the map's label, the
// coin balance, the finish animation and the game-over screen.
namespace game {

void BuildGeneratedLevelsScene();

}  // namespace game
