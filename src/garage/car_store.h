#pragma once
// Where cars are kept: the working car (its strokes in the store, "save_kol"
// and "car"+i, its wheels in "wheels.wh") and the record files of a garage
// car. The working car is replaced whole or not at all, whenever the game is
// killed; what a kill cut short is finished or dropped at the next start.
#include <string>
#include <vector>

#include "garage/car_design.h"

namespace game {

class CarStore {
 public:
  static constexpr const char* kExtension = ".wh";

  // Keeps `design` as the working car; false when it is left as it was.
  static bool KeepWorkingCar(const CarDesign& design, const std::string& extension = kExtension);
  // Adds the strokes of the working car's `count` stored lines.
  static CarDesign::Read ReadWorkingStrokes(int count, CarDesign& design);
  // Moves the damaged working car of `count` strokes out of the way of the
  // next start, beside the good files, and counts no strokes in the store.
  static void SetAsideWorkingCar(int count, const std::string& extension = kExtension);
  // Finishes or drops a save a kill cut short; before any scene.
  static void FinishCutSave();

  // Writes lines as a record file, replacing it whole; false (DataFolder
  // says why) when it could not.
  static bool WriteRecords(const std::string& fileName, const std::vector<std::string>& lines);
  // Adds the strokes of a stroke file; a missing file adds none.
  static CarDesign::Read ReadStrokeFile(const std::string& fileName, CarDesign& design);
  // Adds the wheels of a wheel file (designs 1 .. designs); a missing file
  // adds none and says "New level.".
  static CarDesign::Read ReadWheelFile(const std::string& fileName, int designs, CarDesign& design);
};

}  // namespace game
