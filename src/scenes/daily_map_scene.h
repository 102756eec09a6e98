#pragma once
// The day's map on the generated maps' scene: the generator set to the
// date's seed and the one difficulty, and the panel at the right that
// shows the date, the coins taken and the last seven days' bests.
#include "levels/daily_map.h"
#include "levels/finish_manager.h"
#include "levels/generator.h"
#include "platform/core/transform.h"

namespace game {

// Before the generator wakes: the map of `date` instead of the next map.
void DailyMapGenerator(Generator& generator, const DailyMap::Date& date);
// The panel of `date`'s map; `finish` ends the run, and counts no map.
void DailyMapPanel(platform::Transform& canvas, Generator& generator, Finish_manager& finish,
                   const DailyMap::Date& date);

}  // namespace game
