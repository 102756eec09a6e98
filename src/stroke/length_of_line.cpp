#include "stroke/length_of_line.h"

#include "platform/core/game_object.h"
#include "platform/core/shared_state.h"

namespace game {

float LengthOfLine::length = 0.0f;

namespace {
const bool kRegistered =
    platform::SharedState::Register("LengthOfLine", &LengthOfLine::ResetShared);
}  // namespace

void LengthOfLine::ResetShared() {
  length = 0.0f;
}

void LengthOfLine::Start() {
  col = gameObject()->GetComponent<platform::EdgeCollider2D>();
  // The first look must see the road before its first pair, whichever of the
  // road and the meter the frame updates first, or the first pair's width
  // would count as ink.
  Measure();
}

void LengthOfLine::Update() {
  Measure();
}

void LengthOfLine::Measure() {
  if (!col) return;
  const int k = col->pointCount();
  if (k <= lastCount + 1) return;
  length += platform::Vector2::Distance(col->point(k - 2), col->point(k - 1));
  lastCount = k;
}

}  // namespace game
