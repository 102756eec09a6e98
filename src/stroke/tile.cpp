#include "stroke/tile.h"

#include "platform/core/game_object.h"

namespace game {

void Tile::Awake() {
  col = gameObject()->GetComponent<platform::EdgeCollider2D>();
  newVerticies = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}};
}

void Tile::Update() {
  // Only a change costs a rebuild of the collider.
  if (col && col->points() != newVerticies) col->SetPoints(newVerticies);
}

}  // namespace game
