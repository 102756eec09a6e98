/*
 * Replaces whatever tag the object had when Start runs.
 */
#include "shell/tag.h"

#include "base/names.h"
#include "platform/core/game_object.h"

namespace game {

void tag::Start() {
  gameObject()->tag = Tags::kTrail;
}

}  // namespace game
