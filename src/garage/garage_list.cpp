#include "garage/garage_list.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "base/stored_preferences.h"
#include "garage/saved_car.h"
#include "platform/core/debug.h"
#include "platform/storage/data_folder.h"

namespace game {

using platform::DataFolder;
using platform::Debug;

std::vector<std::string> GarageList::Pieces(const std::string& list) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t bar = list.find('|', begin);
    if (bar == std::string::npos) break;
    pieces.push_back(list.substr(begin, bar - begin));
    begin = bar + 1;
  }
  pieces.push_back(list.substr(begin));
  return pieces;
}

std::vector<GarageList::Entry> GarageList::Entries() {
  const std::vector<std::string> pieces =
      Pieces(StoredPreferences::GetString(StoredPreferences::kSavedCars));
  Debug::Log("Saved cars:" + std::to_string(pieces.size()));

  // A last piece with no "|" after it is a car all the same.
  std::vector<std::string> names(pieces.begin(), pieces.end() - 1);
  if (!pieces.back().empty()) {
    Debug::LogWarning("Save: the garage list lacks its last \"|\"; \"" + pieces.back() +
                      "\" is shown all the same");
    names.push_back(pieces.back());
  }
  std::vector<Entry> entries;
  for (const std::string& E : names) {
    if (E.empty()) continue;  // two separators in a row hold no car
    Entry entry{E, 0, {}};
    if (!savedCar::SplitEntryName(E, entry.id, entry.name)) {
      Debug::LogWarning("Save: \"" + E +
                        "\" in the garage list names no car; it stays in the list, unshown");
      continue;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

int GarageList::NextCarNumber(const std::string& name, const std::string& extension) {
  long long count = StoredPreferences::GetInt(StoredPreferences::kSavedCarsCount);
  if (count < 0) {
    Debug::LogWarning("Save: \"savedCarsCount\" was " + std::to_string(count) +
                      "; the garage counts on from 0");
    count = 0;
  }
  // A count that fell behind the list must not hand out a number again.
  for (const std::string& piece :
       Pieces(StoredPreferences::GetString(StoredPreferences::kSavedCars))) {
    int id = 0;
    std::string rest;
    if (savedCar::SplitEntryName(piece, id, rest) && id > count) count = id;
  }
  // Nor may a new car write over the files of one the store forgot.
  for (;;) {
    if (count >= INT_MAX) return FreeCarNumber();
    ++count;
    const std::string E = std::to_string(count) + "_" + name;
    if (!DataFolder::Exists(E + "_car" + extension) &&
        !DataFolder::Exists(E + "_wheels" + extension) && !DataFolder::Exists(PictureFile(E)) &&
        !DataFolder::Exists(ThumbnailFile(E)))
      break;
    Debug::LogWarning("Save: files of an earlier " + E +
                      " are kept; the car takes the next number");
  }
  StoredPreferences::SetInt(StoredPreferences::kSavedCarsCount, static_cast<int>(count));
  return static_cast<int>(count);
}

int GarageList::FreeCarNumber() {
  // Every number up to the highest has been given once. A number that no
  // entry of the list and no file of the folder carries any more is free
  // again; the counter itself stays where it is.
  std::vector<int> used;
  auto note = [&used](const std::string& nameOrFile) {
    int id = 0;
    std::string rest;
    if (savedCar::SplitEntryName(nameOrFile, id, rest)) used.push_back(id);
  };
  for (const std::string& piece :
       Pieces(StoredPreferences::GetString(StoredPreferences::kSavedCars)))
    note(piece);
  for (const std::string& file : DataFolder::List()) note(file);
  std::sort(used.begin(), used.end());
  int n = 1;
  for (int id : used) {
    if (id > n) break;
    if (id == n) ++n;
  }
  if (n == INT_MAX && std::binary_search(used.begin(), used.end(), n)) {
    Debug::LogError("Save: every car number is taken; the car is not saved");
    return 0;
  }
  Debug::LogWarning(
      "Save: the garage has given its highest car number; the car takes the free "
      "number " +
      std::to_string(n));
  return n;
}

void GarageList::Append(const std::string& E) {
  std::string list = StoredPreferences::GetString(StoredPreferences::kSavedCars);
  if (!list.empty() && list.back() != '|') {
    Debug::LogWarning("Save: the garage list lacked its last \"|\"; it is put back");
    list += '|';
  }
  StoredPreferences::SetString(StoredPreferences::kSavedCars, list + E + "|");
}

void GarageList::RebuildIfMissing() {
  if (StoredPreferences::HasKey(StoredPreferences::kSavedCars)) return;
  // A garage car is whole once its wheel file is there (written after its
  // picture and its strokes); its entry name is what precedes "_wheels.wh".
  constexpr std::string_view kWheelsEnd = "_wheels.wh";
  struct Found {
    int id;
    std::string E;
  };
  std::vector<Found> found;
  for (const std::string& file : DataFolder::List()) {
    if (!std::string_view(file).ends_with(kWheelsEnd)) continue;
    const std::string E = file.substr(0, file.size() - kWheelsEnd.size());
    int id = 0;
    std::string carName;
    if (!savedCar::SplitEntryName(E, id, carName) || E.find('|') != std::string::npos ||
        !DataFolder::Exists(E + "_car.wh"))
      continue;
    found.push_back({id, E});
  }
  if (found.empty()) return;
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.id != b.id ? a.id < b.id : a.E < b.E; });
  std::string list, names;
  for (const Found& f : found) {
    list += f.E + "|";
    names += (names.empty() ? "" : ", ") + f.E;
  }
  StoredPreferences::SetString(StoredPreferences::kSavedCars, list);
  if (found.back().id > StoredPreferences::GetInt(StoredPreferences::kSavedCarsCount))
    StoredPreferences::SetInt(StoredPreferences::kSavedCarsCount, found.back().id);
  Debug::LogWarning("Save: the store had no garage list; " + std::to_string(found.size()) +
                    " cars found in the data folder are listed again: " + names);
}

}  // namespace game
