#include "garage/car_store.h"

#include <algorithm>
#include <string_view>

#include "base/stored_preferences.h"
#include "platform/core/debug.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/player_prefs.h"

namespace game {

using platform::DataFolder;
using platform::Debug;

namespace {

// Names the temporary file that holds the working car's new wheels from the
// store's batch until the file is in place; there only while a save is
// under way, or after a kill cut one short.
constexpr std::string_view kWheelsOnTheirWay = "wheels_staged";

}  // namespace

bool CarStore::KeepWorkingCar(const CarDesign& design, const std::string& extension) {
  const std::vector<std::string> lines = design.StrokeLines();
  const std::string wheelsFile = "wheels" + extension;

  // Its wheels wait in a temporary file while the strokes, their count and
  // the name of that file go into the store in one batch; that batch is the
  // moment the new car takes the old one's place. The wheel file is put in
  // place right after it, or at the next start.
  const std::optional<std::string> staged =
      DataFolder::Stage(CarDesign::Bytes(design.WheelLines()));
  if (!staged) {
    Debug::LogError("Save: the wheels could not be written; the working car is left as it was");
    return false;
  }
  const bool batch = platform::PlayerPrefs::Begin();
  const int count = static_cast<int>(lines.size());
  StoredPreferences::SetInt(StoredPreferences::kSaveKol, count);
  for (int i = 0; i < count; ++i)
    StoredPreferences::SetString(StoredPreferences::CarKey(i), lines[static_cast<std::size_t>(i)]);
  StoredPreferences::SetString(kWheelsOnTheirWay, *staged);
  if (batch && !platform::PlayerPrefs::Commit()) {
    Debug::LogError("Save: the store took none of the new car; the working car is left as it was");
    DataFolder::RemoveTemporaries();
    return false;
  }
  if (DataFolder::Publish(*staged, wheelsFile)) {
    StoredPreferences::DeleteKey(kWheelsOnTheirWay);
    Debug::Log("Save wheels on - " + DataFolder::PathOf(wheelsFile).string());
  } else {
    Debug::LogError("Save: " + wheelsFile +
                    " could not be put in place; the next start tries again");
  }
  Debug::Log("Save:" + std::to_string(lines.size()) + "objects");
  return true;
}

CarDesign::Read CarStore::ReadWorkingStrokes(int count, CarDesign& design) {
  return design.ReadStrokeLines(
      count, [](int i) { return StoredPreferences::GetString(StoredPreferences::CarKey(i)); },
      [](int i) {
        // Built up in place: GCC 12 sees a bogus overlap in "\"" + key.
        std::string where(1, '"');
        where += StoredPreferences::CarKey(i);
        where += '"';
        return where;
      });
}

void CarStore::SetAsideWorkingCar(int count, const std::string& extension) {
  // Built again at every start, a damaged working car would fail every
  // scene the same way: its records go beside the good files, kept for
  // whoever wants to look.
  std::vector<std::string> lines;
  const int kept = std::clamp(count, 0, kMaxCarStrokes);
  for (int i = 0; i < kept && StoredPreferences::HasKey(StoredPreferences::CarKey(i)); ++i)
    lines.push_back(StoredPreferences::GetString(StoredPreferences::CarKey(i)));
  const std::string strokesFile = "working_car" + extension;
  const std::optional<std::string> strokesAside =
      WriteRecords(strokesFile, lines) ? DataFolder::MoveAside(strokesFile) : std::nullopt;
  const std::string wheelsFile = "wheels" + extension;
  const std::optional<std::string> wheelsAside =
      DataFolder::Exists(wheelsFile) ? DataFolder::MoveAside(wheelsFile) : std::nullopt;
  // With no strokes counted the next start builds nothing; the lines stay
  // in the store as well, unread, until a launch writes over them.
  StoredPreferences::SetInt(StoredPreferences::kSaveKol, 0);
  Debug::LogWarning("Load: the working car is damaged; its strokes are kept in " +
                    strokesAside.value_or("no file") + " and its wheels in " +
                    wheelsAside.value_or("no file") + ", and the scene starts with no car");
}

void CarStore::FinishCutSave() {
  if (StoredPreferences::HasKey(kWheelsOnTheirWay)) {
    // The store holds the new car already; its wheels were not yet in place.
    const std::string staged = StoredPreferences::GetString(kWheelsOnTheirWay);
    if (DataFolder::Publish(staged, std::string("wheels") + kExtension))
      Debug::Log(
          "Save: the working car's wheels, cut off by the end of the last run, are in place");
    StoredPreferences::DeleteKey(kWheelsOnTheirWay);
  }
  DataFolder::RemoveTemporaries();
}

bool CarStore::WriteRecords(const std::string& fileName, const std::vector<std::string>& lines) {
  return DataFolder::WriteFile(fileName, CarDesign::Bytes(lines));
}

CarDesign::Read CarStore::ReadStrokeFile(const std::string& fileName, CarDesign& design) {
  const std::optional<std::string> bytes = DataFolder::ReadFile(fileName, kMaxCarFileBytes);
  return bytes ? design.ReadStrokeFile(*bytes, fileName) : CarDesign::Read::Whole;
}

CarDesign::Read CarStore::ReadWheelFile(const std::string& fileName, int designs,
                                        CarDesign& design) {
  if (!DataFolder::Exists(fileName)) {
    Debug::Log("New level.");
    return CarDesign::Read::Whole;
  }
  // Too large to be a car's wheels, or unreadable: DataFolder has said why.
  const std::optional<std::string> bytes = DataFolder::ReadFile(fileName, kMaxWheelFileBytes);
  if (!bytes) return CarDesign::Read::Damaged;
  return design.ReadWheelFile(*bytes, fileName, designs);
}

}  // namespace game
