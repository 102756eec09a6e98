#pragma once
// A car as a value: the strokes of its body (points, colours, outlines and
// depths, one Car record each) and its wheels (design and place, one Wheel
// record each), in the frame a car is built in. The working car, a garage
// car and any car built beside them are one of these; the scene objects are
// made from it by the car builder and taken back into it by the capture.
//
// This is the one reader and the one writer of the record lines: a design
// written gives today's files byte for byte, and a file read gives the
// design that wrote it. Damage ends a reading where it stands and keeps what
// came before it, with a log line naming the line at fault.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "garage/car_records.h"

namespace game {

// Where a car root stands while its car is built: the place the workshop's
// car is drawn at. A design's points are where they lie with the root there.
inline constexpr platform::Vector3 kCarBuildPosition{0.09f, 1.73f, 0.0f};

struct CarDesign {
  std::vector<Car> strokes;
  std::vector<Wheel> wheels;

  // The record lines, one per stroke or wheel in order; a record holding a
  // value no line can carry is left out with a log line.
  std::vector<std::string> StrokeLines() const;
  std::vector<std::string> WheelLines() const;
  // Lines as a file holds them: each ended by a line break.
  static std::string Bytes(const std::vector<std::string>& lines);

  // How a reading ended.
  enum class Read {
    Whole,    // every line was taken
    Cut,      // the car limits were reached; the rest is left unread
    Damaged,  // a line was not a sound record; the ones before it were taken
  };

  // Adds the strokes of a record file's bytes; `fileName` names them in the
  // log.
  Read ReadStrokeFile(std::string_view bytes, const std::string& fileName);
  // Adds the strokes given by `line` for i = 0 .. count - 1, asked for one
  // by one as they are needed (a damaged count must not read lines by the
  // billion); `where(i)` names line i in the log.
  Read ReadStrokeLines(int count, const std::function<std::string(int)>& line,
                       const std::function<std::string(int)>& where);
  // Adds the wheels of a wheel file's bytes; a wheel naming a design outside
  // 1 .. designs is damage.
  Read ReadWheelFile(std::string_view bytes, const std::string& fileName, int designs);
};

}  // namespace game
