/*
 * Turns a car's strokes and wheels into record lines and back. Both stroke readers feed one loop,
 * ReadStrokes, through a function that hands over the next line, so files and single lines meet
 * the same checks. Wheels have their own loop, which checks design numbers instead of counting
 * points. Readings append to the design and never clear it, so a caller who wants just the file's
 * car starts from an empty one.
 */
#include "garage/car_design.h"

#include <algorithm>

#include "platform/core/debug.h"

namespace game {

using platform::Debug;

namespace {

// The lines of a record file, one at a time: each ended by a line break (a
// last line without one still counts), a carriage return before it
// forgiven. A reading stops where it stops taking lines, so a file of a
// million lines costs no more than the lines it takes.
class RecordLines {
 public:
  // Holds only a view: the bytes must outlive this reader and the lines it hands out.
  explicit RecordLines(std::string_view bytes) : bytes_(bytes) {}
  bool Next(std::string_view& line) {
    // For "a\r\nb" the first call gives "a" and moves to 3; the second finds no break, gives "b"
    // and moves to 5, past the size of 4, which ends the reading. A break at the very end adds no
    // empty line, but an empty line in between is handed on as a record.
    if (at_ >= bytes_.size()) return false;
    std::size_t end = bytes_.find('\n', at_);
    if (end == std::string_view::npos) end = bytes_.size();
    line = bytes_.substr(at_, end - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at_ = end + 1;
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The result can be shorter than the records, so a caller that must not lose one compares the
// counts, as the car code's reader does.
template <typename Record>
std::vector<std::string> Lines(const std::vector<Record>& records, const char* what) {
  std::vector<std::string> lines;
  for (const Record& record : records) {
    if (std::optional<std::string> line = record.ToJSON()) {
      lines.push_back(std::move(*line));
    } else {
      Debug::LogError(std::string("Save: ") + what +
                      " holds a value no car file can keep; it is left out");
    }
  }
  return lines;
}

// Takes stroke lines from `next` (false when there are none left) up to the
// car limits. `what` names the whole in the limits' log lines.
CarDesign::Read ReadStrokes(CarDesign& design, const std::function<bool(std::string_view&)>& next,
                            const std::function<std::string(int)>& where, const std::string& what) {
  // Points already in the design count too, so the point limit holds for the whole car and not
  // just for this reading.
  std::size_t points = 0;
  for (const Car& stroke : design.strokes) points += stroke.v.size() + stroke.coll.size();
  for (int i = 0;; ++i) {
    std::string_view line;
    // The line is fetched before the limit is tested, so a car with exactly the permitted number
    // of strokes ends as Whole; only one more line makes it Cut.
    if (!next(line)) return CarDesign::Read::Whole;
    if (i == kMaxCarStrokes) {
      Debug::LogWarning("Load: " + what + " holds more than " + std::to_string(kMaxCarStrokes) +
                        " strokes; only the first " + std::to_string(kMaxCarStrokes) +
                        " are built");
      return CarDesign::Read::Cut;
    }
    std::string why;
    std::optional<Car> parsed = Car::CreateFromJSON(line, &why);
    if (!parsed) {
      Debug::LogError("Load: stroke record " + where(i) + " is damaged (" + why +
                      "); the load stops there");
      return CarDesign::Read::Damaged;
    }
    points += parsed->v.size() + parsed->coll.size();
    // The stroke that would pass the limit is dropped whole, never trimmed. If the limit were 100,
    // strokes of 60 and 40 points would both stay, and a third of any size would end the reading
    // with i = 2 strokes built.
    if (points > kMaxCarPoints) {
      Debug::LogWarning("Load: the strokes of " + what + " hold more than " +
                        std::to_string(kMaxCarPoints) + " points; only the first " +
                        std::to_string(i) + " strokes are built");
      return CarDesign::Read::Cut;
    }
    design.strokes.push_back(std::move(*parsed));
  }
}

}  // namespace

std::vector<std::string> CarDesign::StrokeLines() const {
  return Lines(strokes, "a stroke");
}

std::vector<std::string> CarDesign::WheelLines() const {
  return Lines(wheels, "a wheel");
}

std::string CarDesign::Bytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    // The last line gets its break as well; the car code's reader refuses a text that ends without
    // one.
    bytes += line;
    bytes += '\n';
  }
  return bytes;
}

CarDesign::Read CarDesign::ReadStrokeFile(std::string_view bytes, const std::string& fileName) {
  RecordLines lines(bytes);
  return ReadStrokes(
      *this, [&lines](std::string_view& line) { return lines.Next(line); },
      [&fileName](int i) { return "line " + std::to_string(i + 1) + " of " + fileName; }, fileName);
}

CarDesign::Read CarDesign::ReadStrokeLines(int count, const std::function<std::string(int)>& line,
                                           const std::function<std::string(int)>& where) {
  if (count > kMaxCarStrokes)
    Debug::LogWarning("Load: \"save_kol\" is " + std::to_string(count) + "; only the first " +
                      std::to_string(kMaxCarStrokes) + " strokes are built");
  // With the count clamped here, the lines run out before ReadStrokes meets its own stroke limit,
  // so an oversized count gives the warning above and can still end as Whole. A count of zero or
  // less takes no lines.
  const int taken = std::min(count, kMaxCarStrokes);
  int i = 0;
  // Owns the text that `next` points into. It lives outside the lambda because ReadStrokes parses
  // the line after the lambda has returned; each call overwrites the line before.
  std::string held;
  return ReadStrokes(
      *this,
      [&](std::string_view& next) {
        if (i >= taken) return false;
        held = line(i++);
        next = held;
        return true;
      },
      where, "the car");
}

CarDesign::Read CarDesign::ReadWheelFile(std::string_view bytes, const std::string& fileName,
                                         int designs) {
  RecordLines lines(bytes);
  std::string_view line;
  for (int i = 0; lines.Next(line); ++i) {
    if (i == kMaxCarWheels) {
      Debug::LogWarning("Load: " + fileName + " holds more than " + std::to_string(kMaxCarWheels) +
                        " wheels; only the first " + std::to_string(kMaxCarWheels) + " are built");
      return Read::Cut;
    }
    std::string why;
    std::optional<Wheel> record = Wheel::CreateFromJSON(line, &why);
    // A record that parses but names an unknown design is dropped here, so it leaves by the same
    // damage path as an unreadable one. With designs = 0 no wheel is accepted.
    if (record && (record->id < 1 || record->id > designs)) {
      why = "design " + std::to_string(record->id) + " does not exist";
      record.reset();
    }
    if (!record) {
      Debug::LogError("Load: wheel record line " + std::to_string(i + 1) + " of " + fileName +
                      " is damaged (" + why + "); the wheels stop there");
      return Read::Damaged;
    }
    wheels.push_back(*record);
  }
  return Read::Whole;
}

}  // namespace game
