/*
 * Gives the shared values their storage and registers one reset hook for each struct under a name.
 * The starting values stand twice, in the definitions and in the ResetShared() bodies, so a change
 * to one must be made in the other, or a reset would bring back a different value than the first
 * start had.
 */
#include "base/shared_values.h"

#include "platform/core/shared_state.h"

namespace game {

bool MassiveShared::time = false;
bool MassiveShared::play = false;
float MassiveShared::targetValue = 1.0f;
float MassiveShared::speed = 0.0f;
float MassiveShared::smoothedValue = 0.0f;
std::vector<std::string> MassiveShared::eventLogger;
int MassiveShared::playCount = 0;

int ScoreShared::score = 0;

int LevelNumShared::level = 1;

int ShopShared::wheelsCount = 0;

// This 0.12 and the one in TrailTileShared are separate variables; setting one leaves the other as
// it was.
float TrailShared::width = 0.12f;
float TrailShared::z = 0.0f;
float TrailShared::zStep = 0.0f;

float TrailTileShared::width = 0.12f;

namespace {
const bool kMassive = platform::SharedState::Register("Massive", &MassiveShared::ResetShared);
const bool kTrail =
    platform::SharedState::Register("TrailRendererWith2DCollider", &TrailShared::ResetShared);
const bool kTile = platform::SharedState::Register("Trail_Tile", &TrailTileShared::ResetShared);
const bool kScore = platform::SharedState::Register("Score_manager", &ScoreShared::ResetShared);
const bool kLevelNum = platform::SharedState::Register("Level_num", &LevelNumShared::ResetShared);
const bool kShop = platform::SharedState::Register("Shop", &ShopShared::ResetShared);
}  // namespace

// Value and target are left apart, 0 against 1, just as they are defined.
void MassiveShared::ResetShared() {
  time = false;
  play = false;
  targetValue = 1.0f;
  speed = 0.0f;
  smoothedValue = 0.0f;
  eventLogger.clear();
  playCount = 0;
}

void ScoreShared::ResetShared() {
  score = 0;
}

void LevelNumShared::ResetShared() {
  level = 1;
}

void ShopShared::ResetShared() {
  wheelsCount = 0;
}

void TrailShared::ResetShared() {
  width = 0.12f;
  z = 0.0f;
  zStep = 0.0f;
}

void TrailTileShared::ResetShared() {
  width = 0.12f;
}

}  // namespace game
