// The wheel line reader: one line of a car's wheel file. What it accepts is
// finite and comes back unchanged through the writer.
#include <cmath>

#include "fuzz_support.h"
#include "garage/car_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const std::optional<game::Wheel> wheel =
      game::Wheel::CreateFromJSON(fuzzing::Text(data, size), &why);
  if (!wheel) {
    KRAYLO_FUZZ_CHECK(!why.empty(), "a refused wheel line gave no reason");
    return 0;
  }
  for (float f : {wheel->pos.x, wheel->pos.y, wheel->pos.z, wheel->scale.x, wheel->scale.y,
                  wheel->scale.z, wheel->anchorPos.x, wheel->anchorPos.y})
    KRAYLO_FUZZ_CHECK(std::isfinite(f), "a wheel number is not finite");

  const std::optional<std::string> line = wheel->ToJSON();
  KRAYLO_FUZZ_CHECK(line, "an accepted wheel line cannot be written");
  const std::optional<game::Wheel> again = game::Wheel::CreateFromJSON(*line, &why);
  KRAYLO_FUZZ_CHECK(again, "the written wheel line is refused: " + why);
  KRAYLO_FUZZ_CHECK(again->ToJSON() == line, "the wheel line changes when written again");
  return 0;
}
