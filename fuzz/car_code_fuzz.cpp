// The car code reader, past its checksum: the input is the lines a code
// unpacks to, packed here as a code is. What it accepts must be a car the
// car files could hold (within the car limits, every wheel of a design
// there is, a name cleaned as a typed one) and must come back as the same
// car through the writer.
#include "fuzz_support.h"
#include "garage/car_code.h"
#include "garage/car_name.h"

namespace {

constexpr int kDesigns = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const std::optional<game::CarCode::Shared> car =
      game::CarCode::Read(game::CarCode::Pack(fuzzing::Text(data, size)), kDesigns, &why);
  if (!car) {
    KRAYLO_FUZZ_CHECK(!why.empty(), "a refused car code gave no reason");
    return 0;
  }
  const game::CarDesign& design = car->design;
  KRAYLO_FUZZ_CHECK(design.strokes.size() <= static_cast<std::size_t>(game::kMaxCarStrokes),
                    "more strokes than a car may have");
  KRAYLO_FUZZ_CHECK(design.wheels.size() <= static_cast<std::size_t>(game::kMaxCarWheels),
                    "more wheels than a car may have");
  for (const game::Wheel& wheel : design.wheels)
    KRAYLO_FUZZ_CHECK(wheel.id >= 1 && wheel.id <= kDesigns, "a wheel of no design");
  KRAYLO_FUZZ_CHECK(game::CarName::Clean(car->name) == car->name, "the name is not clean");

  const std::optional<game::CarCode::Shared> again =
      game::CarCode::Read(game::CarCode::Write(design, car->name), kDesigns, &why);
  KRAYLO_FUZZ_CHECK(again, "the code written of an accepted car is refused: " + why);
  KRAYLO_FUZZ_CHECK(again->name == car->name, "the name changes when written again");
  KRAYLO_FUZZ_CHECK(again->design.strokes.size() == design.strokes.size(),
                    "the strokes change in number when written again");
  KRAYLO_FUZZ_CHECK(again->design.WheelLines() == design.WheelLines(),
                    "the wheels change when written again");
  return 0;
}
