// The car record reader: one stroke line, as the store and the garage's car
// files hold it. What it accepts must be sound for the physics (every number
// finite, every point within the world's bound, triangles that name vertices
// it has) and must come back unchanged through the writer.
#include <cmath>

#include "base/bounds.h"
#include "fuzz_support.h"
#include "garage/car_records.h"

namespace {

bool Finite(const platform::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool InTheWorld(float c) {
  return std::fabs(c) <= game::kMaxWorldCoordinate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const std::optional<game::Car> car = game::Car::CreateFromJSON(fuzzing::Text(data, size), &why);
  if (!car) {
    KRAYLO_FUZZ_CHECK(!why.empty(), "a refused car record gave no reason");
    return 0;
  }
  for (const platform::Vector3& v : car->v) {
    KRAYLO_FUZZ_CHECK(Finite(v), "a vertex is not finite");
    KRAYLO_FUZZ_CHECK(InTheWorld(v.x) && InTheWorld(v.y), "a vertex lies outside the world");
  }
  for (const platform::Vector3& n : car->n) KRAYLO_FUZZ_CHECK(Finite(n), "a normal is not finite");
  for (const platform::Vector2& p : car->coll) {
    KRAYLO_FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y), "an outline point is not finite");
    KRAYLO_FUZZ_CHECK(InTheWorld(p.x) && InTheWorld(p.y),
                      "an outline point lies outside the world");
  }
  KRAYLO_FUZZ_CHECK(std::isfinite(car->z), "the depth is not finite");
  KRAYLO_FUZZ_CHECK(car->tr.size() % 3 == 0, "the triangles are not whole");
  for (int index : car->tr)
    KRAYLO_FUZZ_CHECK(index >= 0 && static_cast<std::size_t>(index) < car->v.size(),
                      "a triangle names a vertex that is not there");

  const std::optional<std::string> line = car->ToJSON();
  KRAYLO_FUZZ_CHECK(line, "an accepted car record cannot be written");
  const std::optional<game::Car> again = game::Car::CreateFromJSON(*line, &why);
  KRAYLO_FUZZ_CHECK(again, "the written car record is refused: " + why);
  KRAYLO_FUZZ_CHECK(again->ToJSON() == line, "the car record changes when written again");
  return 0;
}
